#include "converter/utf8_text.h"

#include <gtest/gtest.h>

#include "converter/text_lines.h"

namespace converter {
namespace {

TEST(Utf8TextTest, OnlyValidUtf8WithAMultiByteSequenceIsUtf8) {
  EXPECT_TRUE(IsUtf8Text("Cap\xC3\xADtulo"));
  EXPECT_FALSE(IsUtf8Text("plain ascii"));
  EXPECT_FALSE(IsUtf8Text("Cap\xEDtulo"));               // Windows-1252
  EXPECT_FALSE(IsUtf8Text("Cap\xA1tulo \xA0rbol"));      // DOS
  EXPECT_FALSE(IsUtf8Text("Cap\xC3\xADtulo \xE9"));      // one stray byte spoils it
}

// One Windows-1252 byte per character.
TEST(Utf8TextTest, CharactersBecomeTheirWindowsFormOrTheClosestLetterOrABlank) {
  struct Case {
    std::string utf8, windows;
  } cases[] = {
      {"Cap\xC3\xADtulo \xC3\x91" "and\xC3\xBA", "Cap\xEDtulo \xD1" "and\xFA"},
      {"\xE2\x82\xAC \xE2\x80\x9Cs\xC3\xAD\xE2\x80\x9D \xE2\x80\x94 \xE2\x80\xA6", "\x80 \x93s\xED\x94 \x97 \x85"},
      {"\xC5\x81\xC3\xB3\x64\xC5\xBA, \xC8\x98tefan, \xC5\x93uvre", "L\xF3" "dz, Stefan, \x9Cuvre"},
      {"\xE6\x97\xA5\xE6\x9C\xAC x \xF0\x9F\x98\x80", "   x  " + std::string()},
      // Combining accents join the letter before; nothing to join: a blank.
      {"e\xCC\x81 n\xCC\x83 u\xCC\x88 q\xCC\x81", "\xE9 \xF1 \xFC q"},
      {"\n\xCC\x81" "a", "\n a"},
      {"\xEF\xBB\xBF" "Hola", "Hola"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToWindowsText(c.utf8, nullptr), c.windows) << c.utf8;
}

// Every offset of the line model (line breaks count two, whatever the bytes)
// maps to the offset of the same place in the stored text, and back.
TEST(Utf8TextTest, OffsetsMapToTheSamePlaceInTheStoredText) {
  const std::string stored = "\xEF\xBB\xBF\xC3\x89l dijo\n\n\xC2\xBFqu\xC3\xA9?\r\nfue\xCC\x81 \xE2\x80\x94 ya\rfin";
  OffsetMap map;
  const std::string read = Utf8ToWindowsText(stored, &map);
  const auto read_lines = SplitLines(read);
  auto stored_lines = SplitLines(stored);
  ASSERT_EQ(read_lines.size(), stored_lines.size());
  stored_lines[0].remove_prefix(3);  // the byte order mark
  long long read_start = 0, stored_start = 3;
  for (size_t n = 0; n < read_lines.size(); ++n) {
    // The stored column after each character: lead bytes start characters,
    // a combining accent belongs to the letter before it.
    std::vector<long long> ends;
    const std::string_view line = stored_lines[n];
    for (size_t i = 0; i < line.size(); ++i) {
      const bool continuation = (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80;
      const bool accent = line.substr(i, 2) == "\xCC\x81";
      if (continuation || accent) {
        ends.back() = static_cast<long long>(i) + 1;
      } else {
        ends.push_back(static_cast<long long>(i) + 1);
      }
    }
    ASSERT_EQ(ends.size(), read_lines[n].size()) << n;
    for (size_t c = 1; c <= ends.size(); ++c) {
      const long long read_offset = read_start + static_cast<long long>(c);
      EXPECT_EQ(map.ToStored(read_offset), stored_start + ends[c - 1]) << n << ":" << c;
      EXPECT_EQ(map.FromStored(stored_start + ends[c - 1]), read_offset) << n << ":" << c;
    }
    read_start += static_cast<long long>(read_lines[n].size()) + 2;
    stored_start += static_cast<long long>(line.size()) + 2;
    EXPECT_EQ(map.ToStored(read_start), stored_start) << "start of line " << n + 1;
  }
  EXPECT_EQ(map.ToStored(0), 0);
  EXPECT_EQ(map.FromStored(0), 0);
  EXPECT_EQ(map.ToStored(-1), -1);
}

}  // namespace
}  // namespace converter
