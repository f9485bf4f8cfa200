// Pronunciation dictionaries: whole words replaced by their translation before
// speaking. A dictionary has three volumes; a word is looked up in volume 0,
// then 1, then 2, without regard to letter case (Windows-1252).
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engines/common/input_text.h"

namespace engines {

inline constexpr int kDictionaryVolumes = 3;

// A key is one word: a run of letters and digits (Windows-1252).
bool IsWordByte(char c);
bool IsValidKey(std::string_view key);
// A translation is one line of text.
bool IsValidTranslation(std::string_view translation);

struct DictionaryEntry {
  std::string key;  // as it was written
  std::string translation;
};

class Dictionary {
 public:
  using Volume = std::map<std::string, DictionaryEntry>;  // by folded key

  // False when the volume, key or translation is not acceptable.
  bool Update(int volume, std::string_view key, std::optional<std::string_view> translation);
  const std::string* Lookup(int volume, std::string_view key) const;
  // The translation the word is spoken as, searching every volume.
  const std::string* Translate(std::string_view word) const;

  // Walks a volume in key order; the cursor survives updates.
  const DictionaryEntry* First(int volume);
  const DictionaryEntry* Next(int volume);

  const Volume* VolumeAt(int volume) const;
  bool ReplaceVolume(int volume, Volume contents);

 private:
  std::array<Volume, kDictionaryVolumes> volumes_;
  std::array<std::optional<std::string>, kDictionaryVolumes> cursors_;
};

// The text with every word that has a translation replaced by it; the
// translation's characters take the position of the word's first character.
PositionedText ApplyDictionary(const Dictionary& dictionary, const PositionedText& text);

}  // namespace engines
