// Pronunciation dictionaries: words the engine speaks as their translation.
// A dictionary has three volumes, each matched its own way, without regard
// to letter case (Windows-1252):
//   0 words          the whole word: "ONU" -> "Naciones Unidas"
//   1 word roots     the start of a word, the rest of the word kept:
//                    "whisk" -> "guisk" makes "whiskies" "guiskies"
//   2 abbreviations  the word followed by a period, which goes with it:
//                    "Sr" -> "se\xF1or" makes "Sr." "se\xF1or"; an abbreviation
//                    may have periods inside ("EE.UU" matches "EE.UU.")
// Where several could apply to a word, an abbreviation comes first, then
// the whole word, then the longest root.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engines/common/input_text.h"

namespace engines {

inline constexpr int kDictionaryVolumes = 3;
inline constexpr int kWordVolume = 0;
inline constexpr int kRootVolume = 1;
inline constexpr int kAbbreviationVolume = 2;

// A word is a run of letters and digits (Windows-1252).
bool IsWordByte(char c);
bool IsValidVolume(int volume);
// A word; in the abbreviation volume also words joined by periods, with
// one final period allowed ("EE.UU", "EE.UU.").
bool IsValidKey(int volume, std::string_view key);
// A translation is one line of text.
bool IsValidTranslation(std::string_view translation);
// The form keys are compared in: lower case, an abbreviation's final
// period dropped.
std::string FoldKey(int volume, std::string_view key);

struct DictionaryEntry {
  std::string key;  // as it was written
  std::string translation;
};

class Dictionary {
 public:
  using Volume = std::map<std::string, DictionaryEntry, std::less<>>;  // by folded key

  // False when the volume, key or translation is not acceptable; a missing
  // translation removes the entry.
  bool Update(int volume, std::string_view key, std::optional<std::string_view> translation);
  const std::string* Lookup(int volume, std::string_view key) const;
  // The entry of an already folded key.
  const DictionaryEntry* Find(int volume, std::string_view folded) const;
  // Length of the longest folded key of a volume (0 when empty).
  std::size_t LongestKey(int volume) const;
  bool Empty() const;

  // Walks a volume in key order; the cursor survives updates.
  const DictionaryEntry* First(int volume);
  const DictionaryEntry* Next(int volume);

  const Volume* VolumeAt(int volume) const;
  bool ReplaceVolume(int volume, Volume contents);

 private:
  void Measure(int volume);

  std::array<Volume, kDictionaryVolumes> volumes_;
  std::array<std::size_t, kDictionaryVolumes> longest_{};
  std::array<std::optional<std::string>, kDictionaryVolumes> cursors_;
};

// The text with every word that has a translation replaced by it; the
// translation's characters take the position of the word's first character,
// what is kept of the word keeps its own.
PositionedText ApplyDictionary(const Dictionary& dictionary, const PositionedText& text);

}  // namespace engines
