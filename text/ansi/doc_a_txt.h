// Reads the text of a Word binary document without the word processor, and
// the clean-up every Word text gets before it is written (also the text the
// office program produced). Knows nothing of files or of the office program.
#pragma once

#include <string>
#include <string_view>

namespace text::ansi {

// The direct reader: the body text read through the document's structure
// (TextoDeWordBinario in word_binary.h); when the file cannot be read that
// way, LeerDocPorPalabras. The answer is not yet cleaned.
std::string LeerDocDirecto(std::string_view documento, std::string_view ruta);

// The plain reading of a Word file: finds where the text starts (" el ",
// " la " or " the " beyond the first 512 bytes), drops what lies before,
// removes field codes (keeping their results), stray zero bytes and the page
// headers that follow a "PÁGINA "/"PAGE " field, and cuts the text at its
// end. When no start is found the answer is the line "ORBALINE no pudo
// extraer texto de " + ruta + "." (`ruta` as the user should read it).
std::string LeerDocPorPalabras(std::string_view documento, std::string_view ruta);

// The clean-up: TAB and control bytes become blanks (0x1E becomes '-'), field
// codes left between 0x13 and 0x14 go, leading and trailing control bytes are
// trimmed, and every CR gets an LF after it except the CR appended at the end.
std::string LimpiarTextoDoc(std::string_view texto);

// LimpiarTextoDoc(LeerDocDirecto(documento, ruta)): what goes into the ".@"
// file when the office program is not used.
std::string DocATxtDirecto(std::string_view documento, std::string_view ruta);

}  // namespace text::ansi
