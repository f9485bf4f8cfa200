/*
 * Tests reading, parsing and writing dictionary volumes stored as text. Entries are
 * "key=translation" lines, blank lines and lines starting with ';' or '#' are skipped, and an
 * "[end]" line must close the content. Each test gets its own scratch directory named after the
 * test, created in SetUp and removed in TearDown, so files never carry over between tests. The
 * failure cases check that the error text names the line or cause, and that the target volume is
 * left as it was.
 */
#include "engines/common/dictionary_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engines {
namespace {

class DictionaryFileTest : public ::testing::Test {
 protected:
  // Leftovers from an earlier run are removed first, so each test starts with an empty directory.
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           (std::string("dictfile-") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Binary mode keeps "\r\n" and bytes above 0x7F exactly as given. Returns the full path for the
  // reader under test.
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path dir_;
};

// The key is trimmed ("  ONU " becomes "ONU") but the translation keeps its trailing blank.
// Entries are found by the lowercased key "onu". Only the first '=' splits, so "a=b=c" gives
// "b=c". The second "km" replaces the first, which leaves 3 entries.
TEST_F(DictionaryFileTest, ReadsEntriesSkipsCommentsAndKeepsTranslationBlanks) {
  std::string path = Write("es.dic",
                           "; mine\r\n# also\n\n  ONU =Naciones Unidas \r\nkm=kil\xF3metros\n"
                           "a=b=c\r\nkm=kil\xF3metro\n[end]");
  Dictionary::Volume v;
  std::string error;
  ASSERT_TRUE(ReadDictionaryFile(path, kWordVolume, v, error)) << error;
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v.at("onu").key, "ONU");
  EXPECT_EQ(v.at("onu").translation, "Naciones Unidas ");
  EXPECT_EQ(v.at("km").translation, "kil\xF3metro");  // the later line wins
  EXPECT_EQ(v.at("a").translation, "b=c");
  Dictionary::Volume abbreviations;
  // In the abbreviation volume the entry is found by "sr": lowercased, with the period dropped.
  // Comments and blank lines after "[end]" are still accepted.
  ASSERT_TRUE(ParseDictionaryText("Sr.=se\xF1or\nEE.UU=Estados Unidos\n[end]\n; after\n\n",
                                  kAbbreviationVolume, abbreviations, error))
      << error;
  EXPECT_EQ(abbreviations.at("sr").key, "Sr.");
  EXPECT_EQ(abbreviations.at("ee.uu").translation, "Estados Unidos");
}

// The whole text is 25 bytes: "uno=one\r\n" (9), "dos=two\r\n" (9), "[end]\r\n" (7). So
// substr(0,12) ends at "do" with no '=', substr(0,14) ends at "dos=t", which is complete but has
// no end line, and substr(0,21) ends inside "[en".
TEST_F(DictionaryFileTest, DamagedOrTruncatedContentsAreRefusedAndChangeNothing) {
  const std::string whole = "uno=one\r\ndos=two\r\n[end]\r\n";
  const struct {
    std::string contents;
    int volume;
    const char* error;
  } cases[] = {
      {"", kWordVolume, "[end]"},
      {whole.substr(0, 12), kWordVolume, "line 2"},  // cut inside a key
      {whole.substr(0, 14), kWordVolume, "[end]"},  // cut inside a translation
      {whole.substr(0, 18), kWordVolume, "[end]"},  // cut at a line's end
      {whole.substr(0, 21), kWordVolume, "line 3"},  // cut inside the end line
      {"uno=one\nno equals sign\n[end]\n", kWordVolume, "line 2"},
      {"dos palabras=x\n[end]\n", kWordVolume, "line 1"},
      {"Sr.=se\xF1or\n[end]\n", kWordVolume, "line 1"},
      {std::string("uno=o\0e\n[end]\n", 14), kWordVolume, "line 1"},
      {"uno=o\re\n[end]\n", kWordVolume, "line 1"},
      {"[end]\nuno=one\n", kWordVolume, "line 2"},
      {whole, 3, "volume"},
  };
  for (const auto& c : cases) {
    // The volume starts with one entry, so a refusal that cleared or partly filled it would show a
    // size other than 1.
    Dictionary::Volume v{{"x", {"x", "y"}}};
    std::string error;
    EXPECT_FALSE(ParseDictionaryText(c.contents, c.volume, v, error)) << c.contents;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.contents << " -> " << error;
    EXPECT_EQ(v.size(), 1u);
  }
  Dictionary::Volume v;
  std::string error;
  EXPECT_TRUE(ParseDictionaryText(whole, kWordVolume, v, error)) << error;
  // The read fails, its error names the file, and v keeps the two entries from the successful
  // parse above.
  EXPECT_FALSE(ReadDictionaryFile((dir_ / "missing.dic").string(), kWordVolume, v, error));
  EXPECT_NE(error.find("missing.dic"), std::string::npos) << error;
  EXPECT_EQ(v.size(), 2u);
}

TEST_F(DictionaryFileTest, SaveReplacesTheFileAndReadsBackTheSame) {
  std::string path = Write("out.dic", "old=stuff\n[end]\n");
  Dictionary d;
  d.Update(kAbbreviationVolume, "Sra.", "se\xF1ora ");
  d.Update(kAbbreviationVolume, "etc", "etc\xE9tera=y m\xE1s");
  // An empty translation is still stored as an entry, so three entries come back.
  d.Update(kAbbreviationVolume, "a.C", "");
  std::string error;
  ASSERT_TRUE(WriteDictionaryFile(path, *d.VolumeAt(kAbbreviationVolume), error)) << error;
  // Only the replaced out.dic may remain in the directory after the write.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator()),
            1);  // nothing temporary left beside it
  Dictionary::Volume back;
  ASSERT_TRUE(ReadDictionaryFile(path, kAbbreviationVolume, back, error)) << error;
  ASSERT_EQ(back.size(), 3u);
  for (const auto& [folded, entry] : *d.VolumeAt(kAbbreviationVolume)) {
    EXPECT_EQ(back.at(folded).key, entry.key);
    EXPECT_EQ(back.at(folded).translation, entry.translation);
  }
  EXPECT_EQ(back.count("old"), 0u);
  EXPECT_FALSE(WriteDictionaryFile((dir_ / "no/such/dir.dic").string(), back, error));
}

}  // namespace
}  // namespace engines
