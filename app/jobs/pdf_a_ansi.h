// The PDF pass of the conversion to ANSI text (`PdfAAnsi`): each PDF of the
// list, one after another, goes through pdftotext into a temporary file of
// UTF-8 text, which becomes the Windows-1252 work file "<name>.@" (ligatures
// spelt out). A PDF the tool cannot convert gets a work file holding its
// name and " no pudo ser convertido." instead, and the tool's partial output
// is removed.
//
// While it runs, the modal window "ORBALINE - [Usando PdfToText]" shows
// "i de n" on its button and each file sounds one progress tone higher; the
// tool runs on a worker through the program watch, so the window keeps
// painting.
//
// What it does not know: the folder the PDFs came from or what becomes of
// the work files (texto_a_ansi.h).
#pragma once

#include <string>
#include <vector>

#include "app/jobs/servicios.h"
#include "audio/progress_tone.h"

namespace app {

inline constexpr char kCaptionPdf[] = "ORBALINE - [Usando PdfToText]";
inline constexpr char kNoPudoSerConvertido[] = " no pudo ser convertido.";

// The tool's arguments: UTF-8 text with CR LF line ends into `salida`.
std::vector<std::string> OrdenPdfToText(const std::string& pdftotext, const std::string& pdf,
                                        const std::string& salida);

// Converts every PDF of `pdfs`; answers, for each, whether its work file
// holds the placeholder. Fails with "Error al ejecutar " + the command when
// the tool cannot be started, and with "Imposible escribir datos en archivo"
// when a work file cannot be written.
std::vector<bool> PdfAAnsi(const ServiciosTrabajo& servicios, const std::vector<std::string>& pdfs,
                           audio::ProgressTone& tono);

}  // namespace app
