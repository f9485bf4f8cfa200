/*
 * Tells an EPUB, ODT or DOCX apart by reading entries of a ZIP archive held in memory, returning
 * "epub", "odt", "docx" or empty. A readable mimetype entry decides alone; only when none can be
 * read is [Content_Types].xml searched for a word-processing main document type. TipoDeContenedor
 * first reads four bytes of the file to turn away non-ZIP files, then reads it whole.
 */
#include "text/container_kind.h"

#include <fstream>
#include <iterator>

#include "text/books/zip_container.h"

namespace text {
namespace {

std::string_view SinBlancos(std::string_view s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string ContainerKindOfContent(std::string_view contenido) {
  books::ZipContainer zip(contenido);
  if (!zip.Abierto()) return {};
  std::string datos, error;
  if (zip.Leer("mimetype", datos, error)) {
    const std::string_view tipo = SinBlancos(datos);
    if (tipo == "application/epub+zip") return "epub";
    if (tipo == "application/vnd.oasis.opendocument.text") return "odt";
    // A mimetype naming any other type ends the judgement; [Content_Types].xml is not looked at.
    return {};
  }
  if (zip.Leer("[Content_Types].xml", datos, error) &&
      (datos.find("wordprocessingml.document.main+xml") != std::string::npos ||
       datos.find("word.document.macroEnabled.main+xml") != std::string::npos ||
       datos.find("wordprocessingml.template.main+xml") != std::string::npos)) {
    return "docx";
  }
  return {};
}

std::string TipoDeContenedor(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  char cabeza[4] = {};
  // A missing file or one shorter than four bytes fails the read and gives empty.
  if (!in.read(cabeza, 4) || !books::PareceZip(std::string_view(cabeza, 4))) return {};
  // Rewinding makes the content passed on start at the ZIP signature, not after it.
  in.seekg(0);
  const std::string contenido(std::istreambuf_iterator<char>(in), {});
  return ContainerKindOfContent(contenido);
}

}  // namespace text
