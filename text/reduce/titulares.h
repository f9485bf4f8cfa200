// Heading marks: a line "@@@" before every heading line of a text, so the
// converter starts a new MP3 file at each chapter and a player can jump
// from one to the next. Also the two questions the text-to-speech job asks
// of a text: has it headings, and are they all marked.
//
// Lines are Windows-1252 bytes up to a CR, an LF or a CR LF; the line end
// is no part of the line. A file that cannot be opened throws
// std::runtime_error "Imposible abrir [ruta] para lectura" ("para
// escritura" for the ".@" file MarcarTitulares makes).
#pragma once

#include <string>
#include <string_view>

namespace text {

inline constexpr char kMarcaTitular[] = "@@@";

// Whether any line of the file is a heading (EsTitular).
bool HayTitulares(const std::string& ruta);

// -1: no heading line; 1: every heading line comes right after a line
// "@@@"; 0: otherwise.
int TitularesMarcados(const std::string& ruta);

// The marked text: old "@@@" lines become empty, every heading line is
// preceded by CR LF "@@@" CR LF, and every line keeps its own end (CR LF,
// CR or LF; a last line without one gets none), so a text without headings
// comes back byte for byte.
std::string TextoConTitularesMarcados(std::string_view texto);

// Writes ruta with the extension ".@" holding the marked text; the source
// stays. Answers the ".@" path.
std::string MarcarTitulares(const std::string& ruta);

}  // namespace text
