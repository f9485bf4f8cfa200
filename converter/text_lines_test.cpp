#include "converter/text_lines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>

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
      // Spanish: DOS á ó ú ñ outweigh the capitals Ó and Ú (E0, E9 in DOS,
      // the Windows à and é); Windows á ó ñ Ñ ü count for Windows; A1 is
      // "í" in DOS and "¡" in Windows, so it counts for neither.
      {"\xE0RBOL, \xE9LTIMO: \xA0rbol, canci\xA2n, \xA3ltimo, a\xA4o", TextKind::kDos, true},
      {"\xA1s\xA1 \xA1s\xA1 \xA0", TextKind::kDos, false},
      {"\xE1rbol, canci\xF3n, a\xF1o, \xD1u, ping\xFCino", TextKind::kWindows, false},
      // Valid UTF-8 with a multi-byte sequence is UTF-8, and nothing is doubtful.
      {"citt\xC3\xA0 \xC2\x85", TextKind::kUtf8, false},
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
  // UTF-8 only when judged so: a text fixed to Windows is read as Windows.
  EXPECT_EQ(PrepareText("citt\xC3\xA0", TextKind::kAuto, nullptr), "citt\xE0");
  EXPECT_EQ(PrepareText("citt\xC3\xA0", TextKind::kWindows, nullptr), "citt\xC3\xA0");
}

}  // namespace
}  // namespace converter

namespace converter {
namespace {

std::string ReadCorpus(const std::string& name) {
  std::ifstream in(std::string(ORB_SHARED_DIR) + "/corpus/texts/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The same book saved in three encodings reads as the same Windows text.
TEST(TextLinesTest, DosWindowsAndUtf8CopiesOfABookReadAlike) {
  const std::string dos = ReadCorpus("es_trafalgar_galdos.cp850.txt");
  const std::string windows = ReadCorpus("es_trafalgar_galdos.cp1252.txt");
  const std::string utf8 = ReadCorpus("es_trafalgar_galdos.utf8.txt");
  if (dos.empty() || windows.empty() || utf8.empty()) GTEST_SKIP() << "shared corpus not available";
  KindDetection d;
  const std::string from_dos = PrepareText(dos, TextKind::kAuto, &d);
  EXPECT_EQ(d.kind, TextKind::kDos);
  const std::string from_windows = PrepareText(windows, TextKind::kAuto, &d);
  EXPECT_EQ(d.kind, TextKind::kWindows);
  const std::string from_utf8 = PrepareText(utf8, TextKind::kAuto, &d);
  EXPECT_EQ(d.kind, TextKind::kUtf8);
  EXPECT_EQ(from_dos, from_windows);
  EXPECT_EQ(from_utf8, from_windows);
}

// The Italian books keep their judgement in both code pages; their UTF-8
// originals are UTF-8. (The Windows copy of the second is left out: its
// thousands of em dashes are byte 0x97, the DOS "ù", and outnumber its
// accented vowels.)
TEST(TextLinesTest, ItalianBooksAreJudgedByTheirCodePage) {
  const std::pair<const char*, bool> books[] = {{"it_promessi_sposi_manzoni.utf8.txt", true},
                                                {"it_aquile_della_steppa_salgari.utf8.txt", false}};
  for (const auto& [name, check_windows] : books) {
    const std::string utf8 = ReadCorpus(name);
    if (utf8.empty()) GTEST_SKIP() << "shared corpus not available";
    const std::string windows = platform::Utf8ToAnsi(utf8, ' ');
    std::string dos = windows;
    for (char& c : dos) {
      for (const auto& [oem, ansi] : platform::kOemAnsiTable) {
        if (static_cast<char>(ansi) == c && static_cast<unsigned char>(c) >= 0x80) {
          c = static_cast<char>(oem);
          break;
        }
      }
    }
    EXPECT_EQ(DetectTextKind(utf8).kind, TextKind::kUtf8) << name;
    if (check_windows) {
      EXPECT_EQ(DetectTextKind(windows).kind, TextKind::kWindows) << name;
    }
    EXPECT_EQ(DetectTextKind(dos).kind, TextKind::kDos) << name;
  }
}

}  // namespace
}  // namespace converter
