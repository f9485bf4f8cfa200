/*
 * Pins the loose ConfigText rules with table-driven cases: how sections are enumerated, how values
 * are found inside a section's block, and that enumeration and lookup keep separate state.
 */
#include "speech/config/config_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vox {
namespace {

// Collects every name the enumeration yields for one file.
std::vector<std::string> Sections(const std::string& file) {
  ConfigText text(file);
  std::vector<std::string> names;
  for (auto name = text.FirstSection(); name; name = text.NextSection()) names.push_back(*name);
  return names;
}

struct SectionCase {
  const char* what;
  std::string file;
  std::vector<std::string> expected;
};

TEST(ConfigTextTest, SectionEnumeration) {
  // After each header the next section is looked for only past the first empty line, so
  // "[1.0]\nPath=a\n[2.0]\nPath=b\n" yields just [1.0], and a line holding a blank is not empty. A
  // header also needs "]" followed by a line end, so "[2.0]" at the very end of the text is not
  // found.
  const SectionCase cases[] = {
      {"separated by empty lines", "[1.0]\nPath=a\n\n[2.0]\nPath=b\n\n[5.0]\nPath=c\n",
       {"[1.0]", "[2.0]", "[5.0]"}},
      {"two sections without an empty line give the first", "[1.0]\nPath=a\n[2.0]\nPath=b\n",
       {"[1.0]"}},
      {"a section not preceded by an empty line is skipped",
       "[1.0]\nPath=a\n[2.0]\nPath=b\n\n[3.0]\nPath=c\n", {"[1.0]", "[3.0]"}},
      {"an empty section", "[1.0]\n\n[2.0]\nPath=b\n", {"[1.0]", "[2.0]"}},
      {"text before the first section", "; languages\nx=1\n[1.0]\nPath=a\n", {"[1.0]"}},
      {"the header runs to the first ] ending a line", "[1.0] ; US\nPath=a]\n\n[2.0]\n",
       {"[1.0] ; US\nPath=a]", "[2.0]"}},
      {"a header at the very end has no line end", "[1.0]\nPath=a\n\n[2.0]", {"[1.0]"}},
      {"CRLF line ends", "[1.0]\r\nPath=a\r\n\r\n[2.0]\r\nPath=b\r\n", {"[1.0]", "[2.0]"}},
      {"blank-only line is not empty", "[1.0]\nPath=a\n \n[2.0]\nPath=b\n", {"[1.0]"}},
      {"byte 255 ends the text", "[1.0]\nPath=a\n\xFF\n[2.0]\nPath=b\n", {"[1.0]"}},
      {"no sections", "Path=a\n", {}},
      {"empty file", "", {}},
  };
  for (const SectionCase& c : cases) EXPECT_EQ(Sections(c.file), c.expected) << c.what;
}

TEST(ConfigTextTest, FirstSectionRestartsTheEnumeration) {
  ConfigText text("[1.0]\n\n[2.0]\n");
  EXPECT_EQ(text.FirstSection(), "[1.0]");
  EXPECT_EQ(text.NextSection(), "[2.0]");
  // Past the last header the block ends at the end of the text, no "[" follows, and the cursor
  // becomes npos, so later calls answer nothing until FirstSection.
  EXPECT_EQ(text.NextSection(), std::nullopt);
  EXPECT_EQ(text.NextSection(), std::nullopt);
  EXPECT_EQ(text.FirstSection(), "[1.0]");
}

struct ValueCase {
  const char* what;
  std::string file;
  const char* section;
  const char* key;
  std::optional<std::string> expected;
};

TEST(ConfigTextTest, ValueLookup) {
  const std::string two = "[1.0]\nPath=one.syn\nVoice1=1 2 3\n\n[2.0]\nPath=two.syn\n";
  // Value finds the first "[section]", searches its block up to the first empty line for the key
  // as a plain substring, then returns the text after the next "=" up to the line end. So Voice1
  // matches inside "Voice10=9 9", Path matches inside ModulePath, and a key with no "=" on its
  // line takes the "=" of a later line in the block.
  const ValueCase cases[] = {
      {"first section", two, "1.0", "Path", "one.syn"},
      {"second section", two, "2.0", "Path", "two.syn"},
      {"missing key", two, "2.0", "Voice1", std::nullopt},
      {"missing section", two, "3.0", "Path", std::nullopt},
      {"Voice1 found inside an earlier Voice10 line", "[1.0]\nVoice10=9 9\nVoice1=1 1\n", "1.0",
       "Voice1", "9 9"},
      {"Voice1 before Voice10", "[1.0]\nVoice1=1 1\nVoice10=9 9\n", "1.0", "Voice1", "1 1"},
      {"a blank after = stays", "[1.0]\nPath= lead.syn \n", "1.0", "Path", " lead.syn "},
      {"blank before = is not part of the value", "[1.0]\nPath =x\n", "1.0", "Path", "x"},
      {"key as substring of another name", "[1.0]\nModulePath=m.syn\n", "1.0", "Path", "m.syn"},
      {"value runs to the end of its line only", "[1.0]\nPath=a=b\nX=1\n", "1.0", "Path", "a=b"},
      {"empty value", "[1.0]\nPath=\n", "1.0", "Path", ""},
      {"last line without line end", "[1.0]\nPath=end.syn", "1.0", "Path", "end.syn"},
      {"the block ends at the empty line", "[1.0]\nPath=a\n\nVoice1=1\n", "1.0", "Voice1",
       std::nullopt},
      {"a key without = takes nothing from the next section", "[1.0]\nPath\n\n[2.0]\nPath=b\n",
       "1.0", "Path", std::nullopt},
      {"the = may be on a later line of the block", "[1.0]\nPath\nX=b\n", "1.0", "Path", "b"},
      {"sections found even when not enumerated", "[1.0]\nPath=a\n[2.0]\nPath=b\n", "2.0",
       "Path", "b"},
      {"section names compare exactly", two, "1.00", "Path", std::nullopt},
      {"CRLF value has no CR", "[1.0]\r\nPath=a.syn\r\n", "1.0", "Path", "a.syn"},
      {"byte 255 ends the value", "[1.0]\nPath=a\xFF.syn\n", "1.0", "Path", "a"},
  };
  for (const ValueCase& c : cases) {
    // A fresh ConfigText is built from each case's bytes, so CR removal and the byte 255 cut apply
    // every time.
    ConfigText text(c.file);
    EXPECT_EQ(text.Value(c.section, c.key), c.expected) << c.what;
  }
}

TEST(ConfigTextTest, LookupsDoNotDisturbEachOther) {
  ConfigText text("[1.0]\nPath=a\n\n[2.0]\nPath=b\n");
  EXPECT_EQ(text.FirstSection(), "[1.0]");
  // Value is const and leaves the enumeration cursor alone, so NextSection still continues after
  // [1.0].
  EXPECT_EQ(text.Value("1.0", "Path"), "a");
  EXPECT_EQ(text.Value("1.0", "Path"), "a");
  EXPECT_EQ(text.Value("1.0", "Voice1"), std::nullopt);  // not taken from section 2.0
  EXPECT_EQ(text.NextSection(), "[2.0]");
  EXPECT_EQ(text.Value("2.0", "Path"), "b");
}

}  // namespace
}  // namespace vox
