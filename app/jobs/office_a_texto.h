// The Word branch through the office program: a document's text asked of the
// office suite run headless, with a profile of its own under the program's
// Temp folder (an office already open on the desktop would otherwise take
// the request and answer nothing), converted to UTF-8 text and then to
// Windows-1252 with CR LF lines and the Word clean-up. A run that takes
// longer than the limit is ended with everything it started.
//
// What it does not know: the document's format (the office program judges
// it) or what happens when it fails (the caller reads the file directly).
#pragma once

#include <string>

#include "app/jobs/ejecutor.h"

namespace app {

inline constexpr int kLimiteOfficeMs = 120000;

struct Office {
  std::string programa;  // the office program ("": none)
  std::string temp;      // the program's Temp folder: profile and output go below it
  int limite_ms = kLimiteOfficeMs;
};

// The argument vector that converts `documento` into text in `salida`.
std::vector<std::string> OrdenOffice(const Office& office, const std::string& documento, const std::string& salida);

// Answers true with the text in `texto`; false when there is no office
// program, it cannot start, fails, times out or writes nothing.
bool OfficeATexto(Ejecutor& ejecutor, const Office& office, const std::string& documento, std::string& texto);

}  // namespace app
