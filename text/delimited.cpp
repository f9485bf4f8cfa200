/*
 * Pulls the text between an opening and a closing delimiter out of a string, starting at a 1-based
 * position. ParsePattern first turns the pattern into the two delimiters, then ExtraerDelimitado
 * checks the position and looks for the closing delimiter after the opening one.
 */
#include "text/delimited.h"

namespace text {
namespace {

struct Delimiters {
  std::string_view opening;
  std::string_view closing;
};

bool ParsePattern(std::string_view patron, Delimiters& out) {
  const size_t middle = patron.find("][");
  if (patron.size() >= 4 && patron.front() == '[' && patron.back() == ']' && middle != std::string_view::npos) {
    out.opening = patron.substr(1, middle - 1);
    // For "[<<][>>]" (8 bytes), middle is 3, so opening is substr(1, 2) = "<<" and closing is
    // substr(5, 8 - 3 - 3 = 2) = ">>".
    out.closing = patron.substr(middle + 2, patron.size() - middle - 3);
    // A bracketed pattern with an empty side, such as "[][]", is refused here and never read as
    // the two-byte form.
    return !out.opening.empty() && !out.closing.empty();
  }
  if (patron.size() != 2) return false;
  out.opening = patron.substr(0, 1);
  out.closing = patron.substr(1, 1);
  return true;
}

}  // namespace

std::string ExtraerDelimitado(std::string_view patron, int pos, std::string_view texto) {
  Delimiters d;
  if (!ParsePattern(patron, d) || pos < 1 || static_cast<size_t>(pos) > texto.size()) return "";
  const std::string_view rest = texto.substr(pos - 1);
  if (!rest.starts_with(d.opening)) return "";
  // The search starts past the opening, so when both delimiters are the same byte the opening is
  // not taken as the close. For "\\\\" at pos 3 of "C:\Libros\Quijote\", close is 7 and the answer
  // is "Libros".
  const size_t close = rest.find(d.closing, d.opening.size());
  if (close == std::string_view::npos) return "";
  return std::string(rest.substr(d.opening.size(), close - d.opening.size()));
}

}  // namespace text
