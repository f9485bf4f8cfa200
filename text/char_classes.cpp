/*
 * Classifies single Windows-1252 bytes of Spanish text: plain and accented vowels, consonants,
 * digits, acute-accent removal and a word-delimiter set. Each class test scans a short byte string
 * with In, whose loop stops before the string's terminating zero, so byte 0 is never a member. The
 * delimiter set is a 256-bit table built once on first use and shared by every caller of
 * DelimitadoresPalabra and EsDelimitador.
 */
#include "text/char_classes.h"

#include <cstddef>

namespace text {
namespace {

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// Whether `c` is one of the bytes of `members` (the terminating 0 is none).
template <size_t N>
constexpr bool In(char c, const char (&members)[N]) {
  for (size_t i = 0; i + 1 < N; ++i)
    if (members[i] == c) return true;
  return false;
}

std::bitset<256> MakeDelimiters() {
  // All bits start set and the four letter ranges are cleared, so a byte is a delimiter unless it
  // is 'A'..'Z', 'a'..'z', C1..DA or E1..FA, each range taken whole.
  std::bitset<256> set;
  set.set();
  for (int b = 'A'; b <= 'Z'; ++b) set.reset(b);
  for (int b = 'a'; b <= 'z'; ++b) set.reset(b);
  for (int b = 0xC1; b <= 0xDA; ++b) set.reset(b);
  for (int b = 0xE1; b <= 0xFA; ++b) set.reset(b);
  return set;
}

}  // namespace

bool EsVocalMinuscula(char c) { return In(c, "aeiou\xFC"); }
bool EsVocalMayuscula(char c) { return In(c, "AEIOU\xDC"); }
bool EsVocalAcentuadaMinuscula(char c) { return In(c, "\xE1\xE9\xED\xF3\xFA"); }
bool EsVocalAcentuadaMayuscula(char c) { return In(c, "\xC1\xC9\xCD\xD3\xDA"); }

bool EsConsonanteMinuscula(char c) {
  // Upper-case Ñ is counted here too, though it lies outside 'b'..'z'.
  if (c == '\xF1' || c == '\xD1') return true;
  // Bytes above 0x7F fall outside 'b'..'z' whether char is signed or not, so only ñ and Ñ pass
  // among them.
  return c >= 'b' && c <= 'z' && !EsVocalMinuscula(c);
}

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

char QuitarAcento(char c) {
  switch (Byte(c)) {
    case 0xE1: return 'a';
    case 0xE9: return 'e';
    case 0xED: return 'i';
    case 0xF3: return 'o';
    case 0xFA: return 'u';
    case 0xC1: return 'A';
    case 0xC9: return 'E';
    case 0xCD: return 'I';
    case 0xD3: return 'O';
    case 0xDA: return 'U';
    default: return 0;
  }
}

const std::bitset<256>& DelimitadoresPalabra() {
  static const std::bitset<256> kSet = MakeDelimiters();
  return kSet;
}

// Byte maps a negative signed char to 128..255, so it indexes the bitset at its byte value.
bool EsDelimitador(char c) { return DelimitadoresPalabra().test(Byte(c)); }

}  // namespace text
