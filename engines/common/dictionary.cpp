/*
 * Keeps pronunciation dictionaries in three maps keyed by folded key and rewrites positioned text
 * with them. Each volume's longest folded key is tracked so that matching can stop early. A
 * per-volume cursor drives First/Next walks. ApplyDictionary goes word by word, trying
 * MatchAbbreviation, then MatchWord, then MatchRoot, and splices in the first translation found.
 */
#include "engines/common/dictionary.h"

#include <algorithm>

#include "platform/codepage.h"

namespace engines {
namespace {

// What a dictionary entry replaces at the start of a word: `consumed` input
// characters, counted from the word's first one.
struct Match {
  // Points into the dictionary's map entry, so the dictionary must stay unchanged while a Match is
  // in use.
  const std::string* translation;
  std::size_t consumed;
};

std::size_t WordEnd(const PositionedText& text, std::size_t i) {
  while (i < text.size() && IsWordByte(text[i].byte)) ++i;
  return i;
}

std::string FoldedWord(const PositionedText& text, std::size_t from, std::size_t to) {
  std::string folded;
  folded.reserve(to - from);
  for (std::size_t i = from; i < to; ++i) folded.push_back(platform::LowerAnsi(text[i].byte));
  return folded;
}

// The longest abbreviation at `i`: words joined by periods, ending with a
// period that no letter or digit follows.
std::optional<Match> MatchAbbreviation(const Dictionary& d, const PositionedText& text,
                                       std::size_t i) {
  const std::size_t longest = d.LongestKey(kAbbreviationVolume);
  std::optional<Match> best;
  std::string folded;
  // Only called with text[i] a word byte, so end-1 below never precedes i, and growing past the
  // longest key ends the scan. Example: "EE.UU. dice" folds to "ee", "ee." and "ee.uu"; the period
  // at 5 closes it, so a match consumes 6.
  for (std::size_t end = i; end < text.size() && folded.size() <= longest; ++end) {
    const char c = text[end].byte;
    if (IsWordByte(c)) {
      folded.push_back(platform::LowerAnsi(c));
      continue;
    }
    // Two periods in a row, or any byte that is neither a word byte nor a period, ends the
    // candidate.
    if (c != '.' || !IsWordByte(text[end - 1].byte)) break;
    const bool closes = end + 1 == text.size() || !IsWordByte(text[end + 1].byte);
    if (closes) {
      if (const DictionaryEntry* e = d.Find(kAbbreviationVolume, folded)) {
        // A later, longer closing match overwrites an earlier one, so the longest abbreviation
        // wins.
        best = Match{&e->translation, end + 1 - i};
      }
    }
    folded.push_back('.');
  }
  return best;
}

std::optional<Match> MatchWord(const Dictionary& d, std::string_view folded) {
  if (const DictionaryEntry* e = d.Find(kWordVolume, folded)) {
    return Match{&e->translation, folded.size()};
  }
  return std::nullopt;
}

std::optional<Match> MatchRoot(const Dictionary& d, std::string_view folded) {
  // Tries prefixes from longest down, so the first hit is the longest root; a whole-word root also
  // matches.
  for (std::size_t n = std::min(folded.size(), d.LongestKey(kRootVolume)); n > 0; --n) {
    if (const DictionaryEntry* e = d.Find(kRootVolume, folded.substr(0, n))) {
      return Match{&e->translation, n};
    }
  }
  return std::nullopt;
}

bool IsDottedWord(std::string_view key) {
  if (key.empty() || !IsWordByte(key.front()) || !IsWordByte(key.back())) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (IsWordByte(key[i])) continue;
    // Each period needs a word byte after it, so "EE..UU" is refused.
    if (key[i] != '.' || !IsWordByte(key[i + 1])) return false;  // key.back() is a word byte
  }
  return true;
}

}  // namespace

bool IsWordByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  if ((b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) return true;
  switch (b) {
    case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
    case 0xAA: case 0xB5: case 0xBA:
      return true;
    default:
      return b >= 0xC0 && b != 0xD7 && b != 0xF7;
  }
}

bool IsValidVolume(int volume) { return volume >= 0 && volume < kDictionaryVolumes; }

bool IsValidKey(int volume, std::string_view key) {
  if (volume == kAbbreviationVolume) {
    if (!key.empty() && key.back() == '.') key.remove_suffix(1);
    return IsDottedWord(key);
  }
  return IsValidVolume(volume) && !key.empty() && std::all_of(key.begin(), key.end(), IsWordByte);
}

bool IsValidTranslation(std::string_view translation) {
  // The explicit length 3 keeps the NUL in the search set.
  return translation.find_first_of(std::string_view("\n\r\0", 3)) == std::string_view::npos;
}

std::string FoldKey(int volume, std::string_view key) {
  // Folding drops the same final period that IsValidKey allows, so "EE.UU." and "EE.UU" share the
  // key "ee.uu".
  if (volume == kAbbreviationVolume && !key.empty() && key.back() == '.') key.remove_suffix(1);
  return platform::LowerAnsi(key);
}

bool Dictionary::Update(int volume, std::string_view key,
                        std::optional<std::string_view> translation) {
  if (!IsValidKey(volume, key)) return false;
  std::string folded = FoldKey(volume, key);
  if (!translation) {
    // Erasing an absent key still answers true; the longest length is recomputed because the
    // erased key may have set it.
    volumes_[volume].erase(folded);
    Measure(volume);
    return true;
  }
  if (!IsValidTranslation(*translation)) return false;
  longest_[volume] = std::max(longest_[volume], folded.size());
  volumes_[volume].insert_or_assign(std::move(folded),
                                    DictionaryEntry{std::string(key), std::string(*translation)});
  return true;
}

const std::string* Dictionary::Lookup(int volume, std::string_view key) const {
  if (!IsValidVolume(volume)) return nullptr;
  // Unlike Find, this folds the key first, so any letter case and a final abbreviation period
  // still match.
  const DictionaryEntry* e = Find(volume, FoldKey(volume, key));
  return e ? &e->translation : nullptr;
}

const DictionaryEntry* Dictionary::Find(int volume, std::string_view folded) const {
  if (!IsValidVolume(volume)) return nullptr;
  auto it = volumes_[volume].find(folded);
  return it == volumes_[volume].end() ? nullptr : &it->second;
}

std::size_t Dictionary::LongestKey(int volume) const {
  return IsValidVolume(volume) ? longest_[volume] : 0;
}

bool Dictionary::Empty() const {
  return std::all_of(volumes_.begin(), volumes_.end(), [](const Volume& v) { return v.empty(); });
}

void Dictionary::Measure(int volume) {
  longest_[volume] = 0;
  for (const auto& [folded, entry] : volumes_[volume]) {
    longest_[volume] = std::max(longest_[volume], folded.size());
  }
}

const DictionaryEntry* Dictionary::First(int volume) {
  if (!IsValidVolume(volume)) return nullptr;
  // The cursor holds a folded key, not an iterator, so updates between calls leave it usable; on
  // an empty volume it stays cleared.
  cursors_[volume].reset();
  if (volumes_[volume].empty()) return nullptr;
  auto it = volumes_[volume].begin();
  cursors_[volume] = it->first;
  return &it->second;
}

const DictionaryEntry* Dictionary::Next(int volume) {
  if (!IsValidVolume(volume) || !cursors_[volume]) return nullptr;
  // upper_bound resumes after the cursor's key even if that entry was erased since.
  auto it = volumes_[volume].upper_bound(*cursors_[volume]);
  if (it == volumes_[volume].end()) return nullptr;
  cursors_[volume] = it->first;
  return &it->second;
}

const Dictionary::Volume* Dictionary::VolumeAt(int volume) const {
  return IsValidVolume(volume) ? &volumes_[volume] : nullptr;
}

bool Dictionary::ReplaceVolume(int volume, Volume contents) {
  if (!IsValidVolume(volume)) return false;
  volumes_[volume] = std::move(contents);
  cursors_[volume].reset();
  Measure(volume);
  return true;
}

PositionedText ApplyDictionary(const Dictionary& dictionary, const PositionedText& text) {
  if (dictionary.Empty()) return text;
  PositionedText out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsWordByte(text[i].byte)) {
      out.push_back(text[i++]);
      continue;
    }
    const std::size_t end = WordEnd(text, i);
    const std::string folded = FoldedWord(text, i, end);
    std::optional<Match> match = MatchAbbreviation(dictionary, text, i);
    if (!match) match = MatchWord(dictionary, folded);
    if (!match) match = MatchRoot(dictionary, folded);
    std::size_t kept = i;  // first character of the word spoken as written
    if (match) {
      // Every translation character takes the word's first position; an empty translation drops
      // the matched part.
      for (char c : *match->translation) out.push_back({c, text[i].position});
      kept = i + match->consumed;
    }
    if (kept < end) out.insert(out.end(), text.begin() + kept, text.begin() + end);
    // An abbreviation may consume past the word's end, so kept can exceed end: "Sr. x" gives end 2
    // and kept 3. The root "whisk" in "whiskies" keeps "ies" with its own positions.
    i = std::max(end, kept);
  }
  return out;
}

}  // namespace engines
