// Opening a text file for the converters.
#pragma once

#include <fstream>
#include <string>

namespace text {

// modo 2 creates or empties ruta for writing; any other modo opens it for
// reading. Bytes pass unchanged in both directions. Answers 0 when the file is
// open, -1 when it could not be opened (missing, unreadable, or not
// creatable); the callers turn -1 into their "para lectura" / "para
// escritura" messages.
int AbrirTexto(std::fstream& archivo, const std::string& ruta, int modo);

}  // namespace text
