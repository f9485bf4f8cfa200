/*
 * Checks word starts and ends position by position, including 0 and positions past the end. It
 * also checks an empty text, and that PalabraEn answers only at a word's first byte.
 */
#include "text/words.h"

#include <gtest/gtest.h>

#include <string>

namespace text {
namespace {

TEST(WordsTest, StartsAndEnds) {
  const std::string s = "El ni\xF1o, 3 veces.";  // "El niño, 3 veces."
  struct Case {
    int pos;
    bool start, end;
  };
  // Position 10 holds the digit, which acts as a delimiter. Position 16 is the final "s", before
  // the full stop at 17, and 18 lies past the end.
  const Case cases[] = {
      {0, false, false}, {1, true, false}, {2, false, true}, {3, false, false},
      {4, true, false},  {6, false, false}, {7, false, true}, {8, false, false},
      {10, false, false},  // a digit is no word
      {12, true, false}, {16, false, true}, {17, false, false}, {18, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EsInicioPalabra(c.pos, s), c.start) << c.pos;
    EXPECT_EQ(EsFinPalabra(c.pos, s), c.end) << c.pos;
  }
  EXPECT_FALSE(EsInicioPalabra(1, ""));
  EXPECT_FALSE(EsFinPalabra(1, ""));
  EXPECT_TRUE(EsFinPalabra(1, "y"));
}

TEST(WordsTest, PalabraEnTakesTheWholeWordOnlyAtItsStart) {
  const std::string s = "\xC1rbol y cami\xF3n";  // "Árbol y camión"
  EXPECT_EQ(PalabraEn(1, s), "\xC1rbol");
  EXPECT_EQ(PalabraEn(7, s), "y");
  EXPECT_EQ(PalabraEn(9, s), "cami\xF3n");
  // Position 2 is inside "Árbol" and 6 is the blank after it, so neither starts a word.
  EXPECT_EQ(PalabraEn(2, s), "");
  EXPECT_EQ(PalabraEn(6, s), "");
  // A position far past the end gives an empty word rather than reading out of range.
  EXPECT_EQ(PalabraEn(40, s), "");
}

}  // namespace
}  // namespace text
