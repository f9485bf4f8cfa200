// Text size reduction: a Windows-1252 book made small and pleasant to
// listen to. Control characters, page numbers, separator lines, wrapped line
// breaks and repeated blanks go; each paragraph becomes one line ended by a
// lone CR, a word split at a line end is joined again, and a chapter heading
// is set apart by two empty lines.
//
// Works on bytes; knows nothing of folders or of the jobs that call it.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Keeps at most `inicial` leading blanks, collapses every inner run of
// blanks to at most `interior`, keeps at most `final` trailing blanks. A
// line of blanks only keeps at most `inicial` of them.
std::string NormalizarEspacios(int inicial, int interior, int final, std::string_view linea);

// The reduced text, ending with a CR. `nombre` is the file's name, used for
// the sentence that replaces a text with next to nothing in it.
std::string ReducirTexto(std::string_view texto, const std::string& nombre);

// Reduces the file `ruta`: the result is written to ruta with ".@", then
// takes the name ruta with ".txt", replacing the source when that is a
// ".txt" (in one step: the source stays whole until the result is safe).
// Throws std::runtime_error "Imposible abrir [ruta] para lectura" / "[.@
// path] para escritura". Answers the ".txt" path.
std::string RedTamTxtAnsi(const std::string& ruta);

}  // namespace text
