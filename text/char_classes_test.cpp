/*
 * Checks each class in char_classes.h by sweeping all 256 byte values through it and comparing the
 * members found, in byte order, with the exact expected bytes, so any extra or missing member
 * fails. It also checks that QuitarAcento changes only the ten acute vowels and that the word
 * bytes are exactly the four letter ranges.
 */
#include "text/char_classes.h"

#include <gtest/gtest.h>

#include <string>

namespace text {
namespace {

// Every byte that answers true for `pred`, in byte order.
std::string Members(bool (*pred)(char)) {
  std::string out;
  for (int b = 0; b < 256; ++b)
    if (pred(static_cast<char>(b))) out += static_cast<char>(b);
  return out;
}

TEST(CharClassesTest, ClassesHoldExactlyTheirMembers) {
  EXPECT_EQ(Members(EsVocalMinuscula), "aeiou\xFC");
  EXPECT_EQ(Members(EsVocalMayuscula), "AEIOU\xDC");
  EXPECT_EQ(Members(EsVocalAcentuadaMinuscula), "\xE1\xE9\xED\xF3\xFA");
  EXPECT_EQ(Members(EsVocalAcentuadaMayuscula), "\xC1\xC9\xCD\xD3\xDA");
  // The sweep runs in byte order, so the consonants b..z come first, then D1 before F1.
  EXPECT_EQ(Members(EsConsonanteMinuscula), "bcdfghjklmnpqrstvwxyz\xD1\xF1");
  EXPECT_EQ(Members(EsDigito), "0123456789");
}

TEST(CharClassesTest, QuitarAcentoOnlyForAcuteVowels) {
  std::string changed;
  for (int b = 0; b < 256; ++b)
    if (char plain = QuitarAcento(static_cast<char>(b))) changed += plain;
  // Á..Ú (C1..DA) are reached before á..ú (E1..FA), so the upper-case plain vowels come first.
  EXPECT_EQ(changed, "AEIOUaeiou");  // from Á É Í Ó Ú, then á é í ó ú
  EXPECT_EQ(QuitarAcento('\xE1'), 'a');
  EXPECT_EQ(QuitarAcento('\xDA'), 'U');
  EXPECT_EQ(QuitarAcento('\xFC'), 0);  // ü keeps its diaeresis
  EXPECT_EQ(QuitarAcento('a'), 0);
}

TEST(CharClassesTest, WordBytesAreLettersAndLatinLettersOnly) {
  std::string word_bytes;
  for (int b = 0; b < 256; ++b)
    if (!EsDelimitador(static_cast<char>(b))) word_bytes += static_cast<char>(b);
  std::string expected;
  for (int b = 'A'; b <= 'Z'; ++b) expected += static_cast<char>(b);
  for (int b = 'a'; b <= 'z'; ++b) expected += static_cast<char>(b);
  for (int b = 0xC1; b <= 0xDA; ++b) expected += static_cast<char>(b);
  for (int b = 0xE1; b <= 0xFA; ++b) expected += static_cast<char>(b);
  EXPECT_EQ(word_bytes, expected);
  // 26 + 26 + 26 + 26 = 104 word bytes, so 152 delimiters are expected.
  EXPECT_EQ(DelimitadoresPalabra().count(), 256u - expected.size());
  // Each byte sits just outside a letter range: '@' and '[' around A-Z, '`' and '{' around a-z,
  // C0/DB and E0/FB around the accented ranges; the explicit length 14 passes the whole literal.
  for (char c : std::string("09 @[`{\x7F\x80\xC0\xDB\xE0\xFB\xFF", 14)) EXPECT_TRUE(EsDelimitador(c)) << int(c);
  // Byte 0 is checked on its own, as it cannot sit inside the literal above.
  EXPECT_TRUE(EsDelimitador('\0'));
}

}  // namespace
}  // namespace text
