// The speech configuration reader over arbitrary file contents: enumeration
// ends, section names keep their brackets, values never run past their line,
// and phoneme lines parse or are refused without reading out of bounds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "speech/config/config_reader.h"
#include "speech/config/config_text.h"
#include "speech/config/phoneme_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  vox::ConfigText text(contents);
  size_t count = 0;
  for (auto name = text.FirstSection(); name; name = text.NextSection()) {
    if (++count > size) std::abort();  // every section needs bytes of its own
    if (name->size() < 2 || name->front() != '[' || name->back() != ']') std::abort();
    const std::string section = vox::WithoutBrackets(*name);
    for (const char* key : {"Path", "Voice1", "Phoneme0", ""}) {
      std::optional<std::string> value = text.Value(section, key);
      if (value && value->find('\n') != std::string::npos) std::abort();
    }
  }
  vox::ParsePhonemeEntry(contents, 0x10000);
  return 0;
}
