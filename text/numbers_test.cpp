#include "text/numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace text {
namespace {

// Positions:      1234567890123456789
const std::string kText = "a 12,5 y 300, 7,x";

TEST(NumbersTest, StartsAndEndsKnowTheDecimalComma) {
  struct Case {
    int pos;
    bool start, end;
  };
  const Case cases[] = {
      {1, false, false}, {3, true, false}, {4, false, false},
      {5, false, false},  // the comma itself
      {6, false, true},   // '5' after a decimal comma is no start
      {10, true, false}, {12, false, true},  // "300," : a comma before a blank ends it
      {15, true, true},   // "7," followed by a letter
      {0, false, false}, {30, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EsInicioNumero(c.pos, kText), c.start) << c.pos;
    EXPECT_EQ(EsFinNumero(c.pos, kText), c.end) << c.pos;
  }
  EXPECT_TRUE(EsInicioNumero(1, "5"));
  EXPECT_TRUE(EsFinNumero(1, "5"));
}

TEST(NumbersTest, BuscarNumeroStepsBetweenNumbers) {
  struct Case {
    int n, pos, expected;
  };
  const Case cases[] = {
      {1, 0, 3},   {1, 1, 3},   {2, 1, 10},  {3, 1, 15}, {4, 1, 0},
      {1, 3, 10},  // a number starting at pos is not counted
      {1, 4, 10},  {-1, 12, 10}, {-1, 10, 3}, {-2, 16, 10}, {-3, 16, 3}, {-1, 3, 0},
      {1, 16, 0},  {1, 17, 0},   // pos + 1 beyond the text
      {0, 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BuscarNumero(c.n, c.pos, kText), c.expected) << c.n << "," << c.pos;
}

TEST(NumbersTest, NumeroEnTakesTheNearestNumberStartingAtOrBefore) {
  const std::pair<int, std::string> cases[] = {
      {1, ""},     {3, "12,5"}, {5, "12,5"}, {8, "12,5"}, {10, "300"},
      {13, "300"}, {15, "7"},   {17, "7"},   {99, "7"},   {0, ""},
  };
  for (const auto& [pos, expected] : cases) EXPECT_EQ(NumeroEn(pos, kText), expected) << pos;
  EXPECT_EQ(NumeroEn(1, "1234"), "1234");
}

}  // namespace
}  // namespace text
