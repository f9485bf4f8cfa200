// The file viewer's conversions: a book that is not ANSI text is copied into
// the program's Temp folder and converted there, by its kind, with the same
// readers as the conversion to ANSI text; the viewer shows the result, whose
// work file "<name>.@" is then removed (the copy stays in Temp).
//
// Threads: called on the user interface thread; the copy and the reader run
// on a worker through the job services' waiter (the PDF pass handles its
// own tool and window).
#pragma once

#include <string>

#include "app/jobs/servicios.h"

namespace app {

// The kinds the viewer offers to convert after asking, and the one it
// converts without asking.
bool SeConvierteAlVer(const std::string& tipo);  // rtf, asc, pdf, bra, htm, smi
inline constexpr char kTipoSinPregunta[] = "doc";

// The Windows-1252 text of `ruta`, of kind `tipo` (text::TipoDeArchivo).
// Raises the readers' messages as OrbalineErrors.
std::string ConvertirParaVer(const ServiciosTrabajo& servicios, const std::string& ruta, const std::string& tipo);

}  // namespace app
