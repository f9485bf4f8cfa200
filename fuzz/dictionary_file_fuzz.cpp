// The dictionary volume reader over arbitrary file contents: what it accepts
// is written back and read again to the same entries, and speaking the
// contents themselves through the dictionary keeps every position in order.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engines/common/dictionary.h"
#include "engines/common/dictionary_file.h"

namespace {

void CheckVolume(std::string_view contents, int volume) {
  engines::Dictionary::Volume entries;
  std::string error;
  if (!engines::ParseDictionaryText(contents, volume, entries, error)) {
    if (!entries.empty() || error.empty()) std::abort();
    return;
  }
  engines::Dictionary::Volume again;
  if (!engines::ParseDictionaryText(engines::FormatDictionaryText(entries), volume, again,
                                    error)) {
    std::abort();
  }
  if (again.size() != entries.size()) std::abort();
  for (const auto& [folded, entry] : entries) {
    auto it = again.find(folded);
    if (it == again.end() || it->second.key != entry.key ||
        it->second.translation != entry.translation) {
      std::abort();
    }
  }
  engines::Dictionary dictionary;
  dictionary.ReplaceVolume(volume, std::move(entries));
  engines::PositionedText text;
  for (std::size_t i = 0; i < contents.size(); ++i) {
    text.push_back({contents[i], static_cast<uint32_t>(i)});
  }
  const engines::PositionedText spoken = engines::ApplyDictionary(dictionary, text);
  for (std::size_t i = 1; i < spoken.size(); ++i) {
    if (spoken[i].position < spoken[i - 1].position) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  for (int volume = 0; volume < engines::kDictionaryVolumes; ++volume) {
    CheckVolume(contents, volume);
  }
  return 0;
}
