// The installed configuration must agree with the modules: every language
// names a module that is built, and its preset voices are the values the
// module itself adopts for "`v1" .. "`v8", so the library's presets and what
// the engine reports never disagree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engines/common/engine_driver.h"
#include "engines/common/voice_settings.h"

namespace engines {
namespace {

using Sections = std::map<std::string, std::map<std::string, std::string>>;

// Parses an INI file into section, key and value. A trailing CR is dropped so CRLF files parse,
// and a header needs at least one character between its brackets. Lines before the first section
// or without "=" are skipped. Each key ends at its first "=", and a repeated key keeps its last
// value. A missing file gives an empty map.
Sections ReadIni(const std::string& path) {
  Sections sections;
  std::ifstream in(path);
  std::string line, current;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      current = line.substr(1, line.size() - 2);
      // Creates the section even when it has no keys, so count() still finds it.
      sections[current];
    } else if (!current.empty() && line.find('=') != std::string::npos) {
      sections[current][line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    }
  }
  return sections;
}

TEST(VoxIniTest, EveryLanguageHasItsModuleAndTheModulesPresets) {
  const std::string path = std::string(ORB_SOURCE_DIR) + "/speech/config/vox.ini";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
  const Sections sections = ReadIni(path);
  // Section names of the seven languages the modules serve.
  for (const char* language : {"1.0", "1.1", "2.0", "3.0", "4.0", "5.0", "7.0"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(sections.count(language));
    const auto& keys = sections.at(language);
    ASSERT_TRUE(keys.count("Path"));
    // Path is relative to the bin directory, where the modules are built.
    EXPECT_TRUE(std::filesystem::exists(std::string(ORB_BIN_DIR) + "/" + keys.at("Path")))
        << keys.at("Path");
    for (int n = 1; n <= 8; ++n) {
      const std::string key = "Voice" + std::to_string(n);
      ASSERT_TRUE(keys.count(key)) << key;
      std::istringstream values(keys.at(key));
      VoiceValues read{};
      // A preset is a line of whitespace-separated numbers read into VoiceValues; too few numbers
      // set fail().
      for (int32_t& v : read) values >> v;
      EXPECT_FALSE(values.fail()) << key;
      // PresetVoices() is zero-based, so Voice1 is compared with index 0.
      EXPECT_EQ(read, PresetVoices()[n - 1]) << key;
    }
  }
}

// Phoneme table entries of a section by key: the symbol's four bytes read as
// a little-endian number, then the fifteen numbers as written.
std::map<uint32_t, std::vector<long>> PhonemeEntries(
    const std::map<std::string, std::string>& keys) {
  std::map<uint32_t, std::vector<long>> entries;
  // Entries are read from Phoneme0 upward, and reading stops at the first missing index, so a gap
  // hides every later entry.
  for (int n = 0; keys.count("Phoneme" + std::to_string(n)); ++n) {
    std::istringstream values(keys.at("Phoneme" + std::to_string(n)));
    std::vector<long> numbers(15);
    for (long& v : numbers) values >> v;
    if (values.fail()) ADD_FAILURE() << "Phoneme" << n;
    uint32_t key = 0;
    // Only the low byte of each of the first four numbers goes into the key, first number lowest.
    for (int i = 0; i < 4; ++i) key |= static_cast<uint32_t>(numbers[i] & 0xFF) << (8 * i);
    // A later entry with the same key replaces the earlier one.
    entries[key] = numbers;
  }
  return entries;
}

uint32_t KeyOf(const std::string& symbol) {
  uint32_t key = 0;
  // Up to four bytes of the symbol, first byte lowest; shorter symbols leave the high bytes zero.
  // "a" gives 97, matching an entry whose first four numbers are 97 0 0 0.
  for (std::size_t i = 0; i < symbol.size() && i < 4; ++i) {
    key |= static_cast<uint32_t>(static_cast<unsigned char>(symbol[i])) << (8 * i);
  }
  return key;
}

// Every phoneme a module reports while speaking must be in its language's
// table, or the client never hears of it.
TEST(VoxIniTest, EveryPhonemeAModuleSpeaksHasATableEntry) {
  const std::string path = std::string(ORB_SOURCE_DIR) + "/speech/config/vox.ini";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
  const Sections sections = ReadIni(path);
  const struct {
    const char* section;
    const char* module;
    const char* text;  // Windows-1252
  } kLanguages[] = {
      {"1.0", "enu", "The quick brown fox jumps over the lazy dog; thin, then, ship, measure, "
                     "church, judge, sing, hello, yes, water, bird, car, boy, cow, ear, tour."},
      {"1.1", "eng", "The quick brown fox jumps over the lazy dog; thin, then, ship, measure, "
                     "church, judge, sing, hello, yes, water, bird, car, boy, cow, ear, tour."},
      {"2.0", "esp", "El ping\xFCino Wenceslao hizo kil\xF3metros bajo exhaustiva lluvia y "
                     "fr\xEDo; a\xF1oraba a su querido cachorro, \xBFverdad? Jam\xE1s gimi\xF3."},
      {"3.0", "fra", "Voix ambigu\xEB d'un c\x9Cur qui au z\xE9phyr pr\xE9" "f\xE8re les jattes "
                     "de kiwis; un grand bonhomme brun chante, oui, la nuit."},
      {"4.0", "deu", "Zw\xF6lf Boxk\xE4mpfer jagen Viktor quer \xFC" "ber den gro\xDF" "en Sylter "
                     "Deich; ich lache, Bauch, Fr\xE4ulein, Pfeife, Zeitung."},
      {"5.0", "ita", "Quel vituperabile xenofobo zelante assaggia il whisky ed esclama: alleluja! "
                     "Gnocchi, figlio, sciame, pizza, zero, casa, rosa."},
      {"7.0", "ptb", "Luis arg\xFCia \xE0 J\xFAlia que bra\xE7\xF5" "es, f\xE9, ch\xE1, "
                     "\xF3pio, p\xE3o e manh\xE3 s\xE3o palavras do portugu\xEAs."},
  };
  for (const auto& language : kLanguages) {
    SCOPED_TRACE(language.section);
    ASSERT_TRUE(sections.count(language.section));
    const auto entries = PhonemeEntries(sections.at(language.section));
    EngineDriver d(std::string(ORB_BIN_DIR) + "/" + language.module + ".syn");
    ASSERT_TRUE(d.Ok()) << d.Error();
    ASSERT_EQ(d.Attach(), 0);
    d.Clear();
    ASSERT_EQ(d.Text(language.text), 0);
    ASSERT_EQ(d.Annotate(""), 0);
    std::set<uint32_t> spoken;
    for (const EngineDriver::Event& e : d.Events()) {
      // Collects each phoneme event's a as a table key.
      if (e.kind == EngineDriver::Event::kPhoneme) spoken.insert(static_cast<uint32_t>(e.a));
    }
    // More than 20 distinct keys show that the text reached a wide range of phonemes.
    EXPECT_GT(spoken.size(), 20u);
    for (uint32_t key : spoken) EXPECT_TRUE(entries.count(key)) << "phoneme key " << key;
  }
}

// The attributes a client reads: class, place, voiced, sibilant, trill, long,
// unstressed, syllabic.
TEST(VoxIniTest, PhonemeAttributesDescribeTheSounds) {
  const std::string path = std::string(ORB_SOURCE_DIR) + "/speech/config/vox.ini";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
  const auto spanish = PhonemeEntries(ReadIni(path).at("2.0"));
  const struct {
    const char* symbol;
    std::vector<long> attributes;
  } kCases[] = {
      {"a", {2, 0, 1, 0, 0, 0, 0, 1}},  // vowel
      {"s", {6, 4, 0, 1, 0, 0, 0, 0}},  // voiceless alveolar sibilant
      {"m", {8, 1, 1, 0, 0, 0, 0, 0}},  // bilabial nasal
      {"p", {4, 1, 0, 0, 0, 0, 0, 0}},  // voiceless bilabial stop
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.symbol);
    ASSERT_TRUE(spanish.count(KeyOf(c.symbol)));
    const std::vector<long>& numbers = spanish.at(KeyOf(c.symbol));
    // Numbers 7 to 14 are the eight attributes; the first seven numbers are not compared.
    EXPECT_EQ(std::vector<long>(numbers.begin() + 7, numbers.end()), c.attributes);
  }
}

}  // namespace
}  // namespace engines
