// The INI store over arbitrary file contents: names and values never hold a
// line break, every listed section and key reads back, the content survives
// untouched, and a write reads back as written.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  platform::IniText text(contents);
  const std::string bytes = text.Bytes();
  // Every line is kept; at most a line end is added at the end.
  if (bytes.compare(0, size, contents) != 0 || bytes.size() > size + 2) std::abort();
  if (platform::IniText(bytes).Bytes() != bytes) std::abort();
  for (const std::string& section : text.Sections()) {
    if (section.find_first_of("\r\n]") != std::string::npos) std::abort();
    for (const std::string& key : text.Keys(section)) {
      std::optional<std::string> value = text.Value(section, key);
      if (!value || value->find('\n') != std::string::npos) std::abort();
    }
  }
  if (text.Set("Varios", "SonDef", "7") && text.Value("varios", "sondef") != "7") std::abort();
  return 0;
}
