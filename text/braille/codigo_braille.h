// Writing a Windows-1252 text as paginated Spanish Braille code, one 7-bit
// character per cell: capital and number signs, accented letters and
// punctuation as Braille signs, lines wrapped at the page width, page-number
// lines every `lineas` lines. Knows nothing of files; the reading back is
// LineaBrailleATexto (text/braille_line.h) and BrailleAANSI.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text::braille {

// Pages are `columnas` cells wide (34 or 42) and `lineas` lines long (28).
//
// Line breaks may be CR LF, a lone CR or a lone LF: each is one break. The
// text is tidied first: leading control bytes go, lines keep at most two
// leading blanks and no trailing ones, at most two empty lines stand in a
// row, and a run of ten or more equal signs opening a word (a separator or a
// dot leader) shrinks to three; a separator line loses its leading blanks.
//
// Every line but the first starts with a blank, a paragraph (after a line
// ending in '.' or after an empty line) with three. Within a line, blanks
// past the fourth column stand alone. A line is wrapped at a blank when the
// next word would take it past `columnas` - 2 cells, counting the cells the
// word takes once written (its capital and number signs included); a single
// word longer than that stands alone on its line. The first page holds
// `lineas` - 1 lines; every later page starts with its number line ('#' and
// the number in digit letters, right-aligned to `columnas` - 1 cells).
//
// Answers the code with CR LF after every line, or nothing when the text has
// fewer than 5 characters worth keeping.
std::optional<std::string> CodigoBraille(std::string_view texto, int columnas, int lineas);

// The number line that opens page `pagina`.
std::string LineaDePagina(int pagina, int columnas);

}  // namespace text::braille
