#include "text/oem.h"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(OemTest, TableIsTheSharedDosTable) {
  EXPECT_EQ(&TablaOemAnsi, &platform::kOemAnsiTable);
  EXPECT_EQ(TablaOemAnsi.front(), std::make_pair(uint8_t{0x80}, uint8_t{0xC7}));
  EXPECT_EQ(TablaOemAnsi.back(), std::make_pair(uint8_t{0xFE}, uint8_t{0x5F}));
}

TEST(OemTest, ConvertsInBothDirections) {
  struct Case {
    int direccion;
    unsigned char in, out;
  };
  const Case cases[] = {
      {1, 0x80, 0xC7}, {1, 0x81, 0xFC}, {1, 0xA0, 0xE1}, {1, 0xA4, 0xF1}, {1, 0xA8, 0xBF},
      {1, 0xAD, 0xA1},  // ¡ is the one sign past 0xA8 that is converted
      {1, 0xA9, 0x00},  // the table holds A9>AE, but the range stops at A8
      {1, 0xAE, 0x00}, {1, 0xB0, 0x00}, {1, 0xFE, 0x00}, {1, 0x7F, 0x00}, {1, 'a', 0x00},
      {1, 0xFF, 0x00}, {1, 0x00, 0x00},
      {0, 0xE1, 0xA0}, {0, 0xC7, 0x80}, {0, 0xF1, 0xA4},
      {0, 0x5F, 0x00},  // below 0x80: never converted
      {0, 0xA6, 0xB3},  // first of several DOS bytes that fold to ¦
      {0, 0xAE, 0xA9}, {0, 0xFF, 0x00},
      {0, 0x80, 0x00},  // € has no DOS form
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<unsigned char>(ConvertirCaracterOem(c.direccion, static_cast<char>(c.in))), c.out)
        << "direccion " << c.direccion << " byte " << std::hex << int(c.in);
}

TEST(OemTest, WindowsToDosTakesTheFirstMatchingPair) {
  // The folded box-drawing bytes below 0x80 are never looked up, so only bytes
  // from 0x80 up matter; every one that appears in the table maps back to the
  // lowest DOS byte carrying it.
  for (int b = 0x80; b < 0xFF; ++b) {
    int first = 0;
    for (const auto& [dos, ansi] : TablaOemAnsi)
      if (ansi == b) { first = dos; break; }
    EXPECT_EQ(static_cast<unsigned char>(ConvertirCaracterOem(0, static_cast<char>(b))), first) << b;
  }
}

}  // namespace
}  // namespace text
