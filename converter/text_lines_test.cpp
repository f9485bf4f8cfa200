#include "converter/text_lines.h"

#include <gtest/gtest.h>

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
