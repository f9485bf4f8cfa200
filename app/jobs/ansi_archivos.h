// The single-file conversions of the pass to ANSI text: each reads one book
// file, turns it into Windows-1252 text with the readers of text/ansi and
// writes the text beside it as the work file "<name>.@" (a new file renamed
// over any old one). The folder operation (texto_a_ansi.h) later gives the
// work files their ".txt" names.
//
// What it does not know: which files a folder holds, progress, or the
// office program's inner working (office_a_texto.h). Failures are
// OrbalineErrors with the reader's messages; the source is never changed.
#pragma once

#include <functional>
#include <string>

namespace app {

inline constexpr char kImposibleEscribir[] = "Imposible escribir datos en archivo";
inline constexpr char kImposibleAbrirHtml[] = "Imposible abrir documento HTML";
inline constexpr char kImposibleAbrirWord[] = "Imposible abrir documento de Microsoft Word";

// The work file of `ruta`: its extension replaced by ".@".
std::string RutaArroba(const std::string& ruta);

// "Imposible abrir [ruta] para lectura" / "... para escritura".
std::string ParaLectura(const std::string& ruta);
std::string ParaEscritura(const std::string& ruta);

void HtmlAAnsiArchivo(const std::string& ruta);
void AsciiAAnsiArchivo(const std::string& ruta);    // DOS text (code page 850)
void BrailleAAnsiArchivo(const std::string& ruta);  // Braille code
void Utf8AAnsiArchivo(const std::string& ruta);     // a UTF-8 text

// A zip-packed book, `tipo` "epub", "docx" or "odt". A container the reader
// refuses (damaged, encrypted, oversized parts) raises "Imposible abrir
// libro [ruta]: <why>" and writes nothing.
void LibroZipAAnsiArchivo(const std::string& ruta, const std::string& tipo);

// An RTF document or a Word document: its text goes to the work file, which
// is then judged by its content. DOS text (text::ansi::LeeComoDos) is
// renamed "<name>.asc" (a file of that name is replaced) and converted by
// AsciiAAnsiArchivo; Braille code,
// when `braille`, is renamed "<name>.bra" and converted by
// BrailleAAnsiArchivo. When that name is the source's own, the text is
// converted where it is and no intermediate file is written, so the source
// survives.
void RtfAAnsiArchivo(const std::string& ruta, bool braille);
// `texto_office` asks the office program for the document's text (answering
// false on any failure, or when there is none); then, or when it fails, the
// document is read directly.
using TextoDeOffice = std::function<bool(const std::string& ruta, std::string& texto)>;
void DocATxtArchivo(const std::string& ruta, bool braille, const TextoDeOffice& texto_office);

}  // namespace app
