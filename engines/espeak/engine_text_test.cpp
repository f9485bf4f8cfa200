#include "engines/espeak/engine_text.h"

#include <gtest/gtest.h>

namespace engines::espeak {
namespace {

PositionedText Positioned(std::string_view s, uint32_t start) {
  PositionedText t;
  for (char c : s) t.push_back({c, start++});
  return t;
}

TEST(EngineTextTest, Windows1252BecomesUtf8WithOnePositionPerCharacter) {
  // 0x80 (euro) and 0x93/0x94 (quotes) are not Latin-1: they must arrive as
  // their own characters, not as C1 controls.
  EngineText t = ToEngineText(Positioned("Cami\xF3n \x80 \x93s\xED\x94", 10));
  EXPECT_EQ(t.utf8, "Cami\xC3\xB3n \xE2\x82\xAC \xE2\x80\x9Cs\xC3\xAD\xE2\x80\x9D");
  ASSERT_EQ(t.positions.size(), 13u);
  EXPECT_EQ(t.PositionOf(5), 14u);   // the accented letter
  EXPECT_EQ(t.PositionOf(13), 22u);  // the closing quote
  EXPECT_EQ(t.PositionOf(99), 22u);
  EXPECT_EQ(t.PositionOf(0), 10u);
}

TEST(EngineTextTest, UnspeakableBytesBecomeBlanks) {
  EngineText t = ToEngineText(Positioned("a\x01" "b\x81" "c\x7F\n", 0));
  EXPECT_EQ(t.utf8, "a b c \n");
  EXPECT_EQ(ToEngineText({}).PositionOf(3), 0u);
}

}  // namespace
}  // namespace engines::espeak
