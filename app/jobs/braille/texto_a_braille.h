// The conversion of an origin folder to Braille code (`TextoABraille`): the
// menu command "ASC/DOC/RTF/HTM/PDF a Braille en Origen" and the "*.* a
// Braille" line of the conversion list. The folder first goes to ANSI text
// (texto_a_ansi.h) without reading Braille-code files back; then every ANSI
// text of the folder, the ".txt" files just made among them, gets its
// ".bra" file beside it, the button showing "i de n", at the width of the
// `Braille` setting and 28 lines a page. Last the caption comes back and
// the end cue sounds.
//
// What it does not know: how each format becomes text, or how the Braille
// code is laid out (codigo_braille.h).
//
// Threads: called on the user interface thread; each file is written on a
// worker through the job services' waiter.
#pragma once

#include <string>

#include "app/dispatch/work.h"
#include "app/jobs/servicios.h"

namespace app {

// Answers the number of ".bra" files written.
int TextoABraille(const ServiciosTrabajo& servicios, Trabajos& trabajos, const std::string& origen,
                  const std::string& destino);

}  // namespace app
