/*
 * Writes a text-only DAISY 3 book's DTBook as an ANSI text file in the book's own folder. It skips
 * folders without a package and books with sound. The file is named from the book's title, or from
 * the package's file name when the title is empty. When reading, converting or writing fails, it
 * throws OrbalineError.
 */
#include "app/jobs/daisy3_texto.h"

#include "app/core/orbaline_error.h"
#include "daisy/book3.h"
#include "daisy/book_folder.h"
#include "daisy/book_names.h"
#include "daisy/package.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "text/books/dtbook_a_ansi.h"

namespace app {

std::string TextoDeLibroDaisy3(const std::string& carpeta) {
  const std::string paquete = daisy::PaqueteDaisy3(carpeta);
  if (paquete.empty() || daisy::LibroDaisy3ConSonido(carpeta)) return {};
  daisy::BookFolder archivos(carpeta);
  const daisy::LibroDaisy3 libro = daisy::LeerLibroDaisy3(paquete, archivos);
  if (libro.dtbook.empty()) return {};
  const std::string titulo = libro.title.empty() ? platform::StripExtension(platform::FileNameOf(paquete)) : libro.title;
  const std::string txt = platform::JoinPath(carpeta, daisy::NombreDeCarpeta(titulo) + ".txt");
  // A text already there under that name is answered as it is, so a later run neither reads the
  // DTBook nor rewrites the file.
  if (platform::IsFile(txt)) return txt;
  std::string bytes;
  if (platform::ReadWholeFile(libro.dtbook, bytes) != 0) throw OrbalineError("Imposible abrir [" + libro.dtbook + "] para lectura");
  const text::books::LibroLeido leido = text::books::DtbookAAnsi(bytes);
  if (!leido.error.empty()) throw OrbalineError(leido.error);
  if (platform::ReplaceFile(txt, leido.texto) != 0) throw OrbalineError("Imposible abrir [" + txt + "] para escritura");
  return txt;
}

}  // namespace app
