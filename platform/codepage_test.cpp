/*
 * Tests the code-page conversions. It checks the DOS table's order and a few DOS bytes, and
 * Windows-1252 case mapping, including pairs outside Latin-1 and bytes with no other case. It also
 * round-trips every nonzero byte through UTF-8 and checks foreign or malformed UTF-8 input.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CodepageTest, OemTableCoversEveryDosHighByteInOrder) {
  for (size_t i = 0; i < kOemAnsiTable.size(); ++i)
    EXPECT_EQ(kOemAnsiTable[i].first, 0x80 + i);
  EXPECT_EQ(OemToAnsi("\xA4" "and\xA0" "\x82" "\xB0"), "\xF1" "and\xE1" "\xE9" "_");
  EXPECT_EQ(OemToAnsi("\xFF"), "\xA0");
}

TEST(CodepageTest, AnsiCase) {
  // ß and ÷ have no uppercase form and come back unchanged.
  EXPECT_EQ(UpperAnsi(std::string("cami\xF3n \xF1" "and\xFA \x9C \x9A \xFF \xDF \xF7")),
            std::string("CAMI\xD3N \xD1" "AND\xDA \x8C \x8A \x9F \xDF \xF7"));
  EXPECT_EQ(LowerAnsi(std::string("CAMI\xD3N \xD1" "AND\xDA \x8C \x8A \x9F \xD7")),
            std::string("cami\xF3n \xF1" "and\xFA \x9C \x9A \xFF \xD7"));
}

TEST(CodepageTest, Utf8RoundTripsEveryByte) {
  std::string all;
  // Bytes 1 to 255, which include the five bytes mapped to C1 controls.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::string utf8 = AnsiToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_EQ(Utf8ToAnsi(utf8), all);
  EXPECT_EQ(AnsiToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");  // euro sign, e acute
}

TEST(CodepageTest, Utf8ToAnsiHandlesForeignAndBrokenInput) {
  EXPECT_EQ(Utf8ToAnsi("\xE4\xB8\xAD"), "?");            // CJK: no 1252 form
  EXPECT_EQ(Utf8ToAnsi("a\xE9" "b"), "a\xE9" "b");       // stray 1252 byte kept
  EXPECT_FALSE(IsValidUtf8("\xC3"));
  // A surrogate code point encoded in UTF-8 counts as invalid.
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));             // surrogate
  EXPECT_EQ(DisplayText("Caf\xE9"), "Caf\xC3\xA9");
  EXPECT_EQ(DisplayText("Caf\xC3\xA9"), "Caf\xC3\xA9");
}

}  // namespace
}  // namespace platform
