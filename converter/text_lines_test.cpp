#include "converter/text_lines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/codepage.h"

namespace converter {
namespace {

TEST(TextLinesTest, SplitLines) {
  using Lines = std::vector<std::string_view>;
  EXPECT_EQ(SplitLines(""), Lines{});
  EXPECT_EQ(SplitLines("a"), Lines{"a"});
  EXPECT_EQ(SplitLines("a\r\n"), Lines{"a"});
  EXPECT_EQ(SplitLines("a\r\n\r\n"), (Lines{"a", ""}));
  EXPECT_EQ(SplitLines("a\rb\nc\r\nd"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("\n\r"), (Lines{"", ""}));
  EXPECT_EQ(SplitLines("a\n\rb"), (Lines{"a", "", "b"}));
}

TEST(TextLinesTest, KindDetection) {
  struct Case {
    std::string text;
    TextKind kind;
    bool doubtful;
  };
  const Case cases[] = {
      {"plain ascii", TextKind::kWindows, false},
      {"citt\x85 perch\x8A", TextKind::kDos, false},
      {"citt\xE0 perch\xE9 cos\xEC pi\xF9 \x85", TextKind::kWindows, true},  // one DOS among many
      {"\x85\x8A\xE0\xE8", TextKind::kWindows, true},                        // equal counts
      {"\x85\x8A\x95\xE0", TextKind::kDos, true},
  };
  for (const Case& c : cases) {
    const KindDetection d = DetectTextKind(c.text);
    EXPECT_EQ(d.kind, c.kind) << c.text;
    EXPECT_EQ(d.doubtful, c.doubtful) << c.text;
  }
}

TEST(TextLinesTest, PrepareTextConvertsDosAndBlanksZeroBytes) {
  KindDetection d;
  EXPECT_EQ(PrepareText(std::string("citt\x85\0fine", 10), TextKind::kAuto, &d), "citt\xE0 fine");
  EXPECT_EQ(d.kind, TextKind::kDos);
  // A fixed kind is used as given, whatever the bytes suggest.
  EXPECT_EQ(PrepareText("citt\x85", TextKind::kWindows, nullptr), "citt\x85");
  EXPECT_EQ(PrepareText("citt\xE0", TextKind::kDos, nullptr), platform::OemToAnsi("citt\xE0"));
}

}  // namespace
}  // namespace converter

namespace converter {
namespace {

std::string ReadCorpus(const std::string& name) {
  std::ifstream in(std::string(ORB_SHARED_DIR) + "/corpus/texts/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The same book saved in both code pages reads as the same Windows text.
TEST(TextLinesTest, DosAndWindowsCopiesOfABookReadAlike) {
  const std::string dos = ReadCorpus("es_trafalgar_galdos.cp850.txt");
  const std::string windows = ReadCorpus("es_trafalgar_galdos.cp1252.txt");
  if (dos.empty() || windows.empty()) GTEST_SKIP() << "shared corpus not available";
  KindDetection d;
  const std::string from_dos = PrepareText(dos, TextKind::kAuto, &d);
  EXPECT_EQ(d.kind, TextKind::kDos);
  const std::string from_windows = PrepareText(windows, TextKind::kAuto, &d);
  EXPECT_EQ(d.kind, TextKind::kWindows);
  EXPECT_EQ(from_dos, from_windows);
}

}  // namespace
}  // namespace converter
