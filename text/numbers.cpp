#include "text/numbers.h"

#include <algorithm>

#include "text/char_classes.h"

namespace text {
namespace {

// The byte at 1-based pos, 0 outside the text.
char At(int pos, std::string_view s) {
  // Answering 0 outside the text lets neighbours of the first and last byte be tested without
  // bounds checks.
  return pos >= 1 && pos <= static_cast<int>(s.size()) ? s[pos - 1] : 0;
}

}  // namespace

bool EsInicioNumero(int pos, std::string_view s) {
  if (!EsDigito(At(pos, s))) return false;
  const char before = At(pos - 1, s);
  // A digit after a ',' continues a decimal number, so "5" in "12,5" is no start.
  return !EsDigito(before) && before != ',';
}

bool EsFinNumero(int pos, std::string_view s) {
  if (!EsDigito(At(pos, s))) return false;
  const char next = At(pos + 1, s);
  return !EsDigito(next) && !(next == ',' && EsDigito(At(pos + 2, s)));
}

int BuscarNumero(int n, int pos, std::string_view s) {
  const int size = static_cast<int>(s.size());
  // Position 0 is allowed, so a forward walk from it begins at byte 1.
  if (n == 0 || pos < 0 || pos + 1 > size) return 0;
  const int step = n > 0 ? 1 : -1;
  int remaining = n > 0 ? n : -n;
  // For n = -1 at pos 12 of "a 12,5 y 300, 7,x", the walk checks 11 and then 10, where "300"
  // begins.
  for (int p = pos + step; p >= 1 && p <= size; p += step) {
    if (EsInicioNumero(p, s) && --remaining == 0) return p;
  }
  return 0;
}

std::string NumeroEn(int pos, std::string_view s) {
  // A pos past the end is clamped to the last byte, so 99 in a 17-byte text searches back from 17.
  int start = std::min(pos, static_cast<int>(s.size()));
  while (start >= 1 && !EsInicioNumero(start, s)) --start;
  if (start < 1) return "";
  int end = start;
  while (!EsFinNumero(end, s)) ++end;
  // The end is always reached, because past the text At answers 0, which is no digit.
  return std::string(s.substr(start - 1, end - start + 1));
}

}  // namespace text
