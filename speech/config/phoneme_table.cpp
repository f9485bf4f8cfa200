/*
 * Parses phoneme entries from configuration values and builds per-language tables keyed by each
 * symbol's four bytes. Build visits every section whose bracketed name reads as a language
 * identifier with a nonzero language. It reads Phoneme0, Phoneme1, ... up to the first missing
 * key, drops malformed lines and sorts each table so Find can search it by halving.
 * ProcessPhonemeTables builds one shared set, once, from a freshly opened configuration.
 */
#include "speech/config/phoneme_table.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <mutex>
#include <string>

#include "speech/config/config_reader.h"
#include "speech/params/language_id.h"

namespace vox {
namespace {

// Four symbol bytes, three 16-bit numbers and eight attributes.
constexpr int kPhonemeNumbers = 15;
constexpr size_t kLanguageTextMax = 12;

// A "%d"-style number: blanks skipped, optional sign, at least one digit.
// Values beyond 64 bits stick at the limit.
bool ReadNumber(std::string_view& rest, int64_t& value) {
  size_t i = 0;
  while (i < rest.size() && std::isspace(static_cast<unsigned char>(rest[i]))) ++i;
  bool negative = false;
  if (i < rest.size() && (rest[i] == '-' || rest[i] == '+')) negative = rest[i++] == '-';
  // digits marks the first place after any sign, so a lone "-" fails, and `rest` is not advanced
  // on failure.
  size_t digits = i;
  uint64_t magnitude = 0;
  constexpr uint64_t kLimit = uint64_t{1} << 63;
  for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i)
    magnitude = std::min<uint64_t>(kLimit, magnitude * 10 + static_cast<uint64_t>(rest[i] - '0'));
  if (i == digits) return false;
  // Negating 2^63 would overflow int64, so that magnitude maps straight to the minimum; positive
  // values are capped at 2^63 - 1.
  if (negative)
    value = magnitude == kLimit ? std::numeric_limits<int64_t>::min()
                                : -static_cast<int64_t>(magnitude);
  else
    value = static_cast<int64_t>(std::min<uint64_t>(magnitude, kLimit - 1));
  rest.remove_prefix(i);
  return true;
}

// "[1.0]" -> 0x00010000: the name without its brackets, at most twelve
// characters, read as a language identifier.
std::optional<uint32_t> SectionLanguageId(std::string_view bracketed) {
  return ParseLanguageId(WithoutBrackets(bracketed).substr(0, kLanguageTextMax));
}

std::string PhonemeKeyName(unsigned n) { return "Phoneme" + std::to_string(n); }

}  // namespace

uint32_t PhonemeEntry::Key() const {
  // Byte 0 is the lowest: "ts", the bytes 116 115 0 0, gives 0x00007374.
  return uint32_t{symbol[0]} | uint32_t{symbol[1]} << 8 | uint32_t{symbol[2]} << 16 |
         uint32_t{symbol[3]} << 24;
}

std::optional<PhonemeEntry> ParsePhonemeEntry(std::string_view text, uint32_t language_id) {
  int64_t n[kPhonemeNumbers];
  // Each number consumes its part of `text`; text after the fifteenth number is ignored, and any
  // failure drops the whole line.
  for (int64_t& number : n)
    if (!ReadNumber(text, number)) return std::nullopt;
  PhonemeEntry entry;
  // The casts keep the low bytes: 70000 as a 16-bit number becomes 4464, which is 70000 - 65536.
  for (int i = 0; i < 4; ++i) entry.symbol[i] = static_cast<unsigned char>(n[i]);
  for (int i = 0; i < 3; ++i) entry.numbers[i] = static_cast<int16_t>(n[4 + i]);
  for (int i = 0; i < 8; ++i) entry.attributes[i] = static_cast<int32_t>(n[7 + i]);
  entry.language_id = language_id;
  return entry;
}

void PhonemeTable::Sort() {
  // A stable sort keeps entries with equal keys in configuration order, so Find returns the first
  // one listed.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const PhonemeEntry& a, const PhonemeEntry& b) { return a.Key() < b.Key(); });
}

const PhonemeEntry* PhonemeTable::Find(uint32_t key) const {
  // lower_bound gives the first key not below `key`; only an exact match counts, so a missing key
  // or an empty table gives null.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const PhonemeEntry& e, uint32_t k) { return e.Key() < k; });
  return it != entries_.end() && it->Key() == key ? &*it : nullptr;
}

void PhonemeTables::Build(ConfigReader& config) {
  // Clearing first makes a second Build replace the tables, not add to them.
  tables_.clear();
  for (const std::string& section : config.SectionNames()) {
    std::optional<uint32_t> id = SectionLanguageId(section);
    // Language 0 is no language; a repeated section adds nothing.
    if (!id || LanguageOf(*id) == 0 || tables_.count(*id)) continue;
    PhonemeTable& table = tables_[*id];
    std::string name = WithoutBrackets(section);
    // Numbering starts at 0, and reading stops at the first absent key, so keys after a gap are
    // never read.
    for (unsigned n = 0;; ++n) {
      std::optional<std::string> value = config.Value(name, PhonemeKeyName(n));
      if (!value) break;
      // A malformed line is left out rather than entered half-read.
      if (auto entry = ParsePhonemeEntry(*value, *id)) table.Add(*entry);
    }
    table.Sort();
  }
}

const PhonemeTable* PhonemeTables::Table(uint32_t language_id) const {
  auto it = tables_.find(language_id);
  return it == tables_.end() ? nullptr : &it->second;
}

const PhonemeEntry* PhonemeTables::Find(uint32_t language_id, uint32_t key) const {
  const PhonemeTable* table = Table(language_id);
  return table ? table->Find(key) : nullptr;
}

const PhonemeTables& ProcessPhonemeTables() {
  static PhonemeTables tables;  // freed when the library is unloaded
  static std::once_flag built;
  // Concurrent first callers wait until one build finishes; if the build throws, the next caller
  // tries again.
  std::call_once(built, [] {
    ConfigReader config;
    config.Open();
    tables.Build(config);
  });
  return tables;
}

}  // namespace vox
