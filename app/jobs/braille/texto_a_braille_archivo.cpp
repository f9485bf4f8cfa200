/*
 * Reads one text and, when it is multibyte UTF-8, turns it to ANSI. It then lays the text out with
 * CodigoBraille and replaces "<name>.bra" with the result. A read or write failure raises
 * OrbalineError with the path.
 */
#include "app/jobs/braille/texto_a_braille_archivo.h"

#include <optional>

#include "app/core/orbaline_error.h"
#include "app/jobs/ansi_archivos.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "text/ansi/utf8_a_ansi.h"
#include "text/braille/codigo_braille.h"
#include "text/file_kind.h"

namespace app {

std::string TextoABrailleArchivo(const std::string& ruta, int columnas, int lineas) {
  std::string texto;
  if (!platform::IsFile(ruta) || platform::ReadWholeFile(ruta, texto) != 0) throw OrbalineError(ParaLectura(ruta));
  // Only multibyte UTF-8 is converted; other text is taken as it stands.
  if (text::EsUtf8Multibyte(texto)) texto = text::ansi::Utf8AAnsi(texto);
  const std::optional<std::string> codigo = text::braille::CodigoBraille(texto, columnas, lineas);
  // No code means no file: an old ".bra" beside the source is left untouched.
  if (!codigo) return {};
  const std::string bra = platform::ChangeExtension(ruta, ".bra");
  if (platform::ReplaceFile(bra, *codigo) != 0) throw OrbalineError(ParaEscritura(bra));
  return bra;
}

}  // namespace app
