/*
 * Converts a file for the viewer. The file is first copied into the temp folder, then the reader
 * for its kind runs on that copy. Finally the "@" work file is read back and removed. The copy and
 * the non-PDF readers run through EnSegundoPlano, while PdfAAnsi is called directly.
 */
#include "app/jobs/ver_convertido.h"

#include <functional>
#include <stdexcept>

#include "app/core/orbaline_error.h"
#include "app/jobs/ansi_archivos.h"
#include "app/jobs/en_segundo_plano.h"
#include "app/jobs/office_a_texto.h"
#include "app/jobs/pdf_a_ansi.h"
#include "audio/progress_tone.h"
#include "platform/atomic_file.h"
#include "platform/file_copy.h"
#include "platform/file_rename.h"
#include "platform/file_tree.h"
#include "platform/paths.h"

namespace app {
// The kinds for which this returns true; "doc" is handled separately as kTipoSinPregunta.
bool SeConvierteAlVer(const std::string& tipo) {
  for (const char* t : {"rtf", "asc", "pdf", "bra", "htm", "smi"})
    if (tipo == t) return true;
  return false;
}

std::string ConvertirParaVer(const ServiciosTrabajo& servicios, const std::string& ruta, const std::string& tipo) {
  const std::string temp = servicios.layout.temp;
  const std::string copia = platform::JoinPath(temp, platform::FileNameOf(ruta));
  // Creates the temp folder if needed and overwrites any earlier copy of the same name.
  EnSegundoPlano(servicios, [&] {
    platform::MakeFolderPath(temp);
    if (platform::CopyFileReplacing(ruta, copia) != 0) throw OrbalineError(ParaEscritura(copia));
  });
  if (tipo == "pdf") {
    audio::ProgressTone tono;
    // A fresh progress tone is used for the single PDF pass.
    PdfAAnsi(servicios, {copia}, tono);
  } else {
    EnSegundoPlano(servicios, [&] {
      if (tipo == "rtf") {
        RtfAAnsiArchivo(copia, true);
      } else if (tipo == "asc") {
        AsciiAAnsiArchivo(copia);
      } else if (tipo == "bra") {
        BrailleAAnsiArchivo(copia);
      } else if (tipo == "htm" || tipo == "smi") {
        HtmlAAnsiArchivo(copia);
      } else if (tipo == kTipoSinPregunta) {
        const Office office{servicios.programas.office, temp, kLimiteOfficeMs};
        // Each document gets its own Ejecutor, and Office runs under the kLimiteOfficeMs limit.
        DocATxtArchivo(copia, true, [&](const std::string& documento, std::string& texto) {
          Ejecutor propio;
          return OfficeATexto(propio, office, documento, texto);
        });
      } else {
        // Any other kind is refused after the copy has already been made.
        throw OrbalineError("Error: no es posible convertir este archivo");
      }
    });
  }
  const std::string arroba = RutaArroba(copia);
  std::string texto;
  const bool leido = platform::ReadWholeFile(arroba, texto) == 0;
  // The work file is removed whether or not the read succeeded, and only then is a failed read
  // reported.
  platform::RemoveFileIfPresent(arroba);
  if (!leido) throw OrbalineError(ParaLectura(arroba));
  return texto;
}

}  // namespace app
