#include "engines/common/input_text.h"

#include <gtest/gtest.h>

#include <string>

namespace engines {
namespace {

std::string Bytes(const PositionedText& t) {
  std::string s;
  for (auto c : t) s.push_back(c.byte);
  return s;
}

TEST(InputTextTest, CountsCharactersAsTheLibraryDoes) {
  // Each escape form is one character, plus the implied blank after a piece
  // that does not end with one; positions continue from `start`.
  const struct {
    const char* text;
    const char* spoken;
    uint32_t count;
  } cases[] = {
      {"Hola mundo", "Hola mundo", 11}, {"Hola ", "Hola ", 5},
      {"\\[", "[", 2},                  {"\\`", "`", 2},
      {"\\|", "|", 2},                  {"\\\\^", "^", 2},
      {"\\\\\\\\", "\\", 2},            {"a\\xb", "axb", 4},
      {"", "", 1},
  };
  for (const auto& c : cases) {
    DecodedInput d = DecodeInput(c.text, 7);
    ASSERT_EQ(d.runs.size(), 1u) << c.text;
    EXPECT_EQ(Bytes(d.runs[0].text), c.spoken) << c.text;
    EXPECT_EQ(d.count, c.count) << c.text;
    EXPECT_EQ(d.runs[0].end, 7 + c.count) << c.text;
  }
}

TEST(InputTextTest, AnnotationsSplitRunsAndKeepPositions) {
  DecodedInput d = DecodeInput("Uno `vs80 dos`v2", 10);
  ASSERT_EQ(d.runs.size(), 3u);
  EXPECT_EQ(Bytes(d.runs[0].text), "Uno ");
  EXPECT_EQ(d.runs[0].annotation.code, "vs");
  EXPECT_EQ(d.runs[0].end, 19u);  // "Uno `vs80" is 9 characters from 10
  EXPECT_EQ(Bytes(d.runs[1].text), " dos");
  EXPECT_EQ(d.runs[1].text[1].position, 20u);
  EXPECT_EQ(d.runs[1].annotation.code, "v");
  EXPECT_TRUE(d.runs[2].text.empty());
  EXPECT_FALSE(d.runs[2].has_annotation);
  EXPECT_EQ(d.count, 17u);  // 16 bytes and the implied blank
}

}  // namespace
}  // namespace engines
