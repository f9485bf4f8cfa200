#include "app/jobs/ansi_archivos.h"

#include <string_view>

#include "app/core/orbaline_error.h"
#include "platform/atomic_file.h"
#include "platform/file_rename.h"
#include "platform/paths.h"
#include "text/ansi/ascii_a_ansi.h"
#include "text/ansi/braille_a_ansi.h"
#include "text/ansi/doc_a_txt.h"
#include "text/ansi/html_a_ansi.h"
#include "text/ansi/rtf_a_texto.h"
#include "text/ansi/utf8_a_ansi.h"
#include "text/books/docx_a_ansi.h"
#include "text/books/epub_a_ansi.h"
#include "text/books/odt_a_ansi.h"
#include "text/file_kind.h"

namespace app {
namespace {

using Convertir = std::string (*)(std::string_view);

std::string Leer(const std::string& ruta, const std::string& mensaje) {
  std::string contenido;
  if (!platform::IsFile(ruta) || platform::ReadWholeFile(ruta, contenido) != 0) throw OrbalineError(mensaje);
  return contenido;
}

void Escribir(const std::string& ruta, std::string_view texto, const std::string& mensaje) {
  if (platform::ReplaceFile(ruta, texto) != 0) throw OrbalineError(mensaje);
}

// The converters that read one file and write its work file, with the
// messages of the DOS and Braille readers.
void ConvertirTexto(const std::string& ruta, Convertir convertir) {
  const std::string texto = convertir(Leer(ruta, ParaLectura(ruta)));
  const std::string arroba = RutaArroba(ruta);
  Escribir(arroba, texto, ParaEscritura(arroba));
}

// The work file of an RTF or Word document holds its text; DOS text and
// Braille code in it go on through their own readers. A Windows text the
// kind judgement takes for DOS text (a pound sign, a no-break space) stays
// as it is: read as DOS text, its accented letters and quotes would turn
// into box signs and capitals.
void Examinar(const std::string& ruta, const std::string& texto, bool braille) {
  const std::string arroba = RutaArroba(ruta);
  const std::string tipo = text::KindOfContent(texto);
  Convertir convertir = nullptr;
  std::string extension;
  if (tipo == "asc" && text::ansi::LeeComoDos(texto)) {
    convertir = &text::ansi::ASCIIAANSI;
    extension = ".asc";
  } else if (tipo == "bra" && braille) {
    convertir = &text::ansi::BrailleAANSI;
    extension = ".bra";
  }
  if (!convertir) return;
  const std::string intermedio = platform::ChangeExtension(ruta, extension);
  if (intermedio == ruta) {
    // The source itself bears that name: it is not replaced.
    Escribir(arroba, convertir(texto), kImposibleEscribir);
    return;
  }
  if (platform::RenameReplacing(arroba, intermedio) != 0) throw OrbalineError(kImposibleEscribir);
  ConvertirTexto(intermedio, convertir);
}

}  // namespace

std::string RutaArroba(const std::string& ruta) { return platform::ChangeExtension(ruta, ".@"); }

std::string ParaLectura(const std::string& ruta) { return "Imposible abrir [" + ruta + "] para lectura"; }
std::string ParaEscritura(const std::string& ruta) { return "Imposible abrir [" + ruta + "] para escritura"; }

void HtmlAAnsiArchivo(const std::string& ruta) {
  const std::string texto = text::ansi::HtmlAAnsi(Leer(ruta, kImposibleAbrirHtml));
  Escribir(RutaArroba(ruta), texto, kImposibleEscribir);
}

void AsciiAAnsiArchivo(const std::string& ruta) { ConvertirTexto(ruta, &text::ansi::ASCIIAANSI); }
void BrailleAAnsiArchivo(const std::string& ruta) { ConvertirTexto(ruta, &text::ansi::BrailleAANSI); }
void Utf8AAnsiArchivo(const std::string& ruta) { ConvertirTexto(ruta, &text::ansi::Utf8AAnsi); }

void LibroZipAAnsiArchivo(const std::string& ruta, const std::string& tipo) {
  const std::string contenido = Leer(ruta, ParaLectura(ruta));
  const text::books::LibroLeido libro = tipo == "epub"   ? text::books::EpubAAnsi(contenido)
                                        : tipo == "docx" ? text::books::DocxAAnsi(contenido)
                                                         : text::books::OdtAAnsi(contenido);
  if (!libro.error.empty()) throw OrbalineError("Imposible abrir libro [" + ruta + "]: " + libro.error);
  Escribir(RutaArroba(ruta), libro.texto, kImposibleEscribir);
}

void RtfAAnsiArchivo(const std::string& ruta, bool braille) {
  const std::string texto = text::ansi::RtfATexto(Leer(ruta, ParaLectura(ruta)));
  Escribir(RutaArroba(ruta), texto, kImposibleEscribir);
  Examinar(ruta, texto, braille);
}

void DocATxtArchivo(const std::string& ruta, bool braille, const TextoDeOffice& texto_office) {
  std::string texto;
  if (!texto_office || !texto_office(ruta, texto)) {
    // The path enters the text of the "no pudo extraer" line in its code page.
    texto = text::ansi::DocATxtDirecto(Leer(ruta, kImposibleAbrirWord), text::ansi::Utf8AAnsi(ruta));
  }
  Escribir(RutaArroba(ruta), texto, kImposibleEscribir);
  Examinar(ruta, texto, braille);
}

}  // namespace app
