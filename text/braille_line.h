// Reading one line of Spanish Braille code (one 7-bit character per cell) as
// Windows-1252 text.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Converts one Braille-code line: number signs with their digit letters,
// capital signs (single letters, capital runs and Roman numerals), accented
// letters and punctuation signs. Page-number lines, separator lines, running
// titles and lines that begin with a Roman numeral are dropped: the answer is
// then empty. A heading line (EsTitular) ends in CR LF.
std::string LineaBrailleATexto(std::string_view linea);

}  // namespace text
