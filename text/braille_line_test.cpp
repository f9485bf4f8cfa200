#include "text/braille_line.h"

#include <gtest/gtest.h>

#include <string>

namespace text {
namespace {

struct Case {
  std::string braille, text;
};

void ExpectAll(const std::initializer_list<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(LineaBrailleATexto(c.braille), c.text) << "[" << c.braille << "]";
}

TEST(BrailleLineTest, Numbers) {
  ExpectAll({
      {"#,;o", "12\xBA"},              // ordinal written with lowered digits
      {"#,a la", "1\xAA la"},
      {"#ab.cd y #a,e", "12.34 y 1,5"},  // thousands and decimal separators stay
      {"#a.o piso", "1\xBA piso"},       // ordinal after a digit letter
      {"#:d de taza", "3/4 de taza"},    // fraction: the numerator is lowered
      {"en #bjje", "en 2005"},
      {"#jj y #b 2", "00 y 2 ("},        // digits read from a number sign stay digits
      {"#a, #b", "1, 2"},
  });
}

TEST(BrailleLineTest, CapitalsAndRomanNumerals) {
  ExpectAll({
      {"{hola {7and) #,;o.", "Hola \xD1" "and\xFA 12\xBA."},
      {"la {u{n{e{s{c{o y la {o{n{u", "la UNESCO y la ONU"},
      {"ver la {t{v hoy", "ver la TV hoy"},
      {"{(frica y {)til", "\xC1" "frica y \xDAtil"},
      {"{8 y {7", "\xDC y \xD1"},
      {"el tomo {x es", "el tomo X es"},
      {"el siglo {xix fue", "el siglo XIX fue"},
      {"{victor y {xxxx", "Victor y Xxxx"},  // no numeral: just a capital
      {"{iv", ""},                           // a numeral first in the line
      {"{iv cap/tulo", ""},
      {"#a {ii", ""},
  });
}

TEST(BrailleLineTest, SignsAndPunctuation) {
  ExpectAll({
      {"+hola+ ?qu$? <s/<", "\xA1hola! \xBFqu\xE9? \"s\xED\""},
      {"%s %> _& _, & {& %", "$ % & / \xE7 \xC7 |"},
      {"@\x82 ^c\x82 9 \xA0x\xA3", "\xA3 \xA2 < [x]"},
      {"2a| 2b\xCC ni7o ping8ino a}b a\xED" "b", "(a) (b) ni\xF1o ping\xFCino a_b a/b"},
      {"{5 de", "5 de"},  // a capital sign before a digit just goes
  });
}

TEST(BrailleLineTest, LayoutAndDroppedLines) {
  ExpectAll({
      {"", ""},
      {"  #bc", ""},                  // page number
      {"-----", ""}, {"a=====", ""}, {"::::: ", ""}, {"ccccc", ""},
      {"a\xA6", ""}, {"\xAA ", ""},   // two-byte decoration
      {"x\xA6y", "x\xA6y"},
      {"hola   que  tal", "hola que tal"},
      {"     y luego", "y luego"},        // continuation line
      {"   Era de noche", "  Era de noche"},  // paragraph indent stays
      {"  {cap/tulo", ""},                // running title
      {"  \xA6\xA6 \xA6", ""},            // graphics
      {"  \xA6 la casa", "  \xA6 la casa"},
      {"{cap/tulo #c ", "Cap\xEDtulo 3\r\n"},  // a heading keeps its line
      {"{parte {ii", "Parte II\r\n"},           // nothing of the line is lost
      {"{cap/tulo #c.\r\n", "Cap\xEDtulo 3.\r\n"},  // nor is a line break doubled
  });
}

}  // namespace
}  // namespace text
