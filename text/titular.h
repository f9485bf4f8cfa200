// Recognises a line that holds only a heading: a chapter word with its number,
// a bare number, or a Roman numeral.
#pragma once

#include <string_view>

namespace text {

// Windows-1252 line without its line end. Headings are "capitulo", "libro",
// "estancia", "leccion", "seccion", "apendice" or "parte" (accents and case
// ignored) followed by digits or an upper-case Roman numeral, or a line of
// digits or of the letters I V X L alone; punctuation around it is ignored.
bool EsTitular(std::string_view linea);

}  // namespace text
