/*
 * Finds word boundaries with 1-based positions: pos reads s[pos - 1], and a word byte is any byte
 * that EsDelimitador rejects.
 */
#include "text/words.h"

#include "text/char_classes.h"

namespace text {
namespace {

// Keeps zero, negative and past-the-end positions from indexing s.
bool Inside(int pos, std::string_view s) { return pos >= 1 && pos <= static_cast<int>(s.size()); }

bool IsWordByte(int pos, std::string_view s) { return Inside(pos, s) && !EsDelimitador(s[pos - 1]); }

}  // namespace

bool EsInicioPalabra(int pos, std::string_view s) {
  return IsWordByte(pos, s) && (pos == 1 || EsDelimitador(s[pos - 2]));
}

bool EsFinPalabra(int pos, std::string_view s) {
  return IsWordByte(pos, s) && (pos == static_cast<int>(s.size()) || EsDelimitador(s[pos]));
}

std::string PalabraEn(int pos, std::string_view s) {
  if (!EsInicioPalabra(pos, s)) return "";
  int end = pos;
  while (!EsFinPalabra(end, s)) ++end;
  // For "y" at position 7 in "Árbol y camión", end stays 7, giving length 1.
  return std::string(s.substr(pos - 1, end - pos + 1));
}

}  // namespace text
