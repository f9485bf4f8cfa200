// Phoneme tables: per language, the symbols an engine reports with its
// phoneme records and the numbers the client receives for each. Read from
// the configuration keys Phoneme0, Phoneme1, ... of every section, sorted by
// the symbol read as a 32-bit little-endian number, searched by halving.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace vox {

class ConfigReader;

struct PhonemeEntry {
  unsigned char symbol[4] = {};
  int16_t numbers[3] = {};
  uint32_t language_id = 0;
  int32_t attributes[8] = {};

  // The symbol's four bytes as a little-endian number: the engine's key.
  uint32_t Key() const;
};

// Reads "%d %d %d %d %hd %hd %hd %ld %ld %ld %ld %ld %ld %ld %ld": four
// symbol bytes, three 16-bit numbers, eight attributes (each number keeps
// the low bytes that fit its field). Nothing unless all fifteen are there.
std::optional<PhonemeEntry> ParsePhonemeEntry(std::string_view text, uint32_t language_id);

class PhonemeTable {
 public:
  void Add(const PhonemeEntry& entry) { entries_.push_back(entry); }
  // Orders the entries by key; Find needs it.
  void Sort();
  const PhonemeEntry* Find(uint32_t key) const;
  const std::vector<PhonemeEntry>& Entries() const { return entries_; }

 private:
  std::vector<PhonemeEntry> entries_;
};

class PhonemeTables {
 public:
  // One table for every section named by a language identifier, from its
  // keys Phoneme0, Phoneme1, ... up to the first one missing.
  void Build(ConfigReader& config);

  // The entry of `key` in the table of `language_id`; null when that
  // language has no table or the table no such symbol.
  const PhonemeEntry* Find(uint32_t language_id, uint32_t key) const;
  const PhonemeTable* Table(uint32_t language_id) const;

 private:
  std::map<uint32_t, PhonemeTable> tables_;
};

// The tables of this process: built from a freshly opened configuration by
// the first caller, whichever thread that is; the same tables afterwards.
const PhonemeTables& ProcessPhonemeTables();

}  // namespace vox
