/*
 * Checks EsTitular on real heading lines and on lines that only look like headings, with
 * Windows-1252 accents written as escapes.
 */
#include "text/titular.h"

#include <gtest/gtest.h>

#include <string>

namespace text {
namespace {

TEST(TitularTest, RecognisesHeadingLines) {
  const std::string headings[] = {
      "  CAPITULO XII.", "Cap\xEDtulo 3", "IV", "  12 ", "LIBRO 2", "Lecci\xF3n   IV:",
      "secci\xF3n 10", "Ap\xE9ndice L", "PARTE 1", "Estancia 7", "-- 3 --", "X", "LXVI"};
  for (const std::string& line : headings) EXPECT_TRUE(EsTitular(line)) << line;
}

TEST(TitularTest, RejectsOtherLines) {
  // Rejected: number words, bare words, a lower-case numeral, a second number, a tab after the
  // word, and a lone letter outside I V X L.
  const std::string others[] = {
      "Cap\xEDtulo tres", "Cap\xEDtulo", "Parte.", "XIV bis", "capitulo xii", "", "   ...  ",
      "Capitulos 3", "Tomo 3", "IVa", "12 de octubre", "Cap\xEDtulo 3 y 4", "parte\t3", "C"};
  for (const std::string& line : others) EXPECT_FALSE(EsTitular(line)) << line;
}

}  // namespace
}  // namespace text
