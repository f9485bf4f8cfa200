/*
 * Decides whether a line holds only a heading. It trims framing bytes from both ends and strips
 * accents. It then accepts a line made only of Roman letters or only of digits. Otherwise it needs
 * a heading word at the start, followed only by blanks and then digits or Roman letters.
 */
#include "text/titular.h"

#include <algorithm>
#include <string>

#include "platform/codepage.h"
#include "text/char_classes.h"

namespace text {
namespace {

// Punctuation, blanks and control bytes around a heading.
bool IsFrame(char c) { return static_cast<unsigned char>(c) < 'A' && !EsDigito(c); }

// Only the upper-case letters I, V, X and L count, so "capitulo xii" and "C" are rejected.
bool IsRoman(char c) { return c == 'I' || c == 'V' || c == 'X' || c == 'L'; }

bool AllOf(std::string_view s, bool (*pred)(char)) { return std::all_of(s.begin(), s.end(), pred); }

bool IsDigitOrRoman(char c) { return EsDigito(c) || IsRoman(c); }

// Each word ends in a blank, so "Capitulos 3" does not match and "parte\t3" fails for want of a
// blank.
constexpr std::string_view kHeadingWords[] = {"capitulo ", "libro ",    "estancia ", "leccion ",
                                             "seccion ",  "apendice ", "parte "};

}  // namespace

bool EsTitular(std::string_view linea) {
  size_t first = 0;
  while (first < linea.size() && IsFrame(linea[first])) ++first;
  // Stopping on a line made only of frame bytes also guarantees the backward loop below meets a
  // non-frame byte.
  if (first == linea.size()) return false;
  size_t last = linea.size();
  while (IsFrame(linea[last - 1])) --last;

  std::string line(linea.substr(first, last - first));
  // When QuitarAcento answers zero, the byte stays as it was.
  for (char& c : line)
    if (char plain = QuitarAcento(c)) c = plain;

  if (AllOf(line, IsRoman) || AllOf(line, EsDigito)) return true;

  // The heading words are short: only the line's opening needs lower case.
  const std::string lower = platform::LowerAnsi(line.substr(0, 16));
  const bool has_word = std::any_of(std::begin(kHeadingWords), std::end(kHeadingWords),
                                    [&](std::string_view w) { return lower.starts_with(w); });
  if (!has_word) return false;

  // The word's own trailing blank is found first; skipping the rest of the run accepts "Lección
  // IV:", but anything after the number, as in "Capítulo 3 y 4", fails.
  size_t rest = line.find(' ');
  while (rest < line.size() && line[rest] == ' ') ++rest;
  return AllOf(std::string_view(line).substr(rest), IsDigitOrRoman);
}

}  // namespace text
