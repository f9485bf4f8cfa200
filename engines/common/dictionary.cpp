#include "engines/common/dictionary.h"

#include "platform/codepage.h"

namespace engines {
namespace {

bool ValidVolume(int volume) { return volume >= 0 && volume < kDictionaryVolumes; }

std::string Fold(std::string_view word) { return platform::LowerAnsi(word); }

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

bool IsValidKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key)
    if (!IsWordByte(c)) return false;
  return true;
}

bool IsValidTranslation(std::string_view translation) {
  for (char c : translation)
    if (c == '\n' || c == '\r' || c == '\0') return false;
  return true;
}

bool Dictionary::Update(int volume, std::string_view key,
                        std::optional<std::string_view> translation) {
  if (!ValidVolume(volume) || !IsValidKey(key)) return false;
  if (!translation) {
    volumes_[volume].erase(Fold(key));
    return true;
  }
  if (!IsValidTranslation(*translation)) return false;
  volumes_[volume][Fold(key)] = DictionaryEntry{std::string(key), std::string(*translation)};
  return true;
}

const std::string* Dictionary::Lookup(int volume, std::string_view key) const {
  if (!ValidVolume(volume)) return nullptr;
  auto it = volumes_[volume].find(Fold(key));
  return it == volumes_[volume].end() ? nullptr : &it->second.translation;
}

const std::string* Dictionary::Translate(std::string_view word) const {
  const std::string folded = Fold(word);
  for (const Volume& v : volumes_) {
    auto it = v.find(folded);
    if (it != v.end()) return &it->second.translation;
  }
  return nullptr;
}

const DictionaryEntry* Dictionary::First(int volume) {
  if (!ValidVolume(volume)) return nullptr;
  cursors_[volume].reset();
  if (volumes_[volume].empty()) return nullptr;
  auto it = volumes_[volume].begin();
  cursors_[volume] = it->first;
  return &it->second;
}

const DictionaryEntry* Dictionary::Next(int volume) {
  if (!ValidVolume(volume) || !cursors_[volume]) return nullptr;
  auto it = volumes_[volume].upper_bound(*cursors_[volume]);
  if (it == volumes_[volume].end()) return nullptr;
  cursors_[volume] = it->first;
  return &it->second;
}

const Dictionary::Volume* Dictionary::VolumeAt(int volume) const {
  return ValidVolume(volume) ? &volumes_[volume] : nullptr;
}

bool Dictionary::ReplaceVolume(int volume, Volume contents) {
  if (!ValidVolume(volume)) return false;
  volumes_[volume] = std::move(contents);
  cursors_[volume].reset();
  return true;
}

PositionedText ApplyDictionary(const Dictionary& dictionary, const PositionedText& text) {
  PositionedText out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (!IsWordByte(text[i].byte)) {
      out.push_back(text[i++]);
      continue;
    }
    size_t end = i;
    std::string word;
    while (end < text.size() && IsWordByte(text[end].byte)) word.push_back(text[end++].byte);
    if (const std::string* translation = dictionary.Translate(word)) {
      for (char c : *translation) out.push_back({c, text[i].position});
    } else {
      out.insert(out.end(), text.begin() + i, text.begin() + end);
    }
    i = end;
  }
  return out;
}

}  // namespace engines
