/*
 * Covers zero, padding, widths that never cut, the full 32-bit value and a negative width.
 */
#include "text/hex.h"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(HexTest, DigitsAndPadding) {
  EXPECT_EQ(EnteroAHex(0, 0), "");
  EXPECT_EQ(EnteroAHex(0, 2), "00");
  EXPECT_EQ(EnteroAHex(0xAB, 0), "AB");
  EXPECT_EQ(EnteroAHex(0xAB, 4), "00AB");
  EXPECT_EQ(EnteroAHex(0x1234, 2), "1234");  // never cut
  EXPECT_EQ(EnteroAHex(0xFFFFFFFFu, 8), "FFFFFFFF");
  EXPECT_EQ(EnteroAHex(10, -3), "A");
}

}  // namespace
}  // namespace text
