/*
 * Checks the wildcard rules case by case, then the folder searches. The folder search uses a
 * temporary folder holding two .smil files that differ in case, an mp3 file, and a folder named
 * SUB.smil.
 */
#include "platform/mask.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

TEST(MaskTest, WindowsWildcardRules) {
  struct Case { const char* name; const char* mask; bool match; };
  const Case cases[] = {
      {"NCC.HTML", "ncc*.html", true},     {"ncc_2.html", "NCC*.HTML", true},
      {"ncc.htm", "ncc*.html", false},     {"a.smil", "*.smil", true},
      {"a.smil.bak", "*.smil", false},     {"001.mp3", "???.mp3", true},
      {"01.mp3", "???.mp3", true},         {"0001.mp3", "???.mp3", false},
      {"README", "*.*", true},             {"a.b.c", "*.*", true},
      {"abc", "a?c", true},                {"ac", "a?c", false},
      {"ab", "ab?", true},                 {"x.txt", "x.t?t", true},
      {"x.tt", "x.t?t", false},            {"Capítulo.TXT", "capítulo.txt", true},
      {"", "*", true},                     {"abc", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " vs " << c.mask;
}

TEST(MaskTest, FolderSearchesIgnoreCase) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("mask_test_" + std::to_string(getpid()));
  fs::create_directories(dir / "SUB.smil");
  for (const char* n : {"B.SMIL", "a.smil", "c.mp3"}) std::ofstream(dir / n) << "x";
  // The folder SUB.smil is left out by default, and byte order puts the uppercase name first.
  EXPECT_EQ(ListMatching(dir, "*.smil"), (std::vector<std::string>{"B.SMIL", "a.smil"}));
  // With folders included, SUB.smil joins the two files, making three.
  EXPECT_EQ(ListMatching(dir, "*.smil", true).size(), 3u);
  // No entry is named exactly "b.smil", so the case-insensitive scan returns the entry's real
  // spelling.
  EXPECT_EQ(FindCaseInsensitive(dir, "b.smil"), "B.SMIL");
  EXPECT_EQ(FindCaseInsensitive(dir, "a.smil"), "a.smil");
  EXPECT_EQ(FindCaseInsensitive(dir, "d.smil"), "");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace platform
