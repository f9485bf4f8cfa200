// One text file written as paginated Braille code beside it: "<name>.bra",
// a new file renamed over any old one, so an old ".bra" survives a failed
// write. The source stays as it is. A UTF-8 text is read as Windows-1252
// first.
//
// What it does not know: folders, progress, ports (codigo_braille.h does the
// writing of the code).
#pragma once

#include <string>

namespace app {

// Answers the ".bra" path written, or empty when the text is too short to
// give one (no file is written then). Raises "Imposible abrir [ruta] para
// lectura" / "Imposible abrir [<name>.bra] para escritura".
std::string TextoABrailleArchivo(const std::string& ruta, int columnas, int lineas);

}  // namespace app
