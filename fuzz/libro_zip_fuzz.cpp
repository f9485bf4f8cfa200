// The EPUB, DOCX and ODT readers on any container bytes: no faults, a text
// or a reason but never both, and the text keeps its line rules (CR LF line
// ends, no empty lines).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/books/docx_a_ansi.h"
#include "text/books/epub_a_ansi.h"
#include "text/books/odt_a_ansi.h"
#include "text/container_kind.h"

namespace {

void Comprobar(const text::books::LibroLeido& libro) {
  if (!libro.error.empty() && !libro.texto.empty()) std::abort();
  const std::string& t = libro.texto;
  if (t.find("\r\n\r\n") != std::string::npos || t.starts_with("\r\n")) std::abort();
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\n' && (i == 0 || t[i - 1] != '\r')) std::abort();
    if (t[i] == '\r' && (i + 1 == t.size() || t[i + 1] != '\n')) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string tipo = text::ContainerKindOfContent(bytes);
  if (!tipo.empty() && tipo != "epub" && tipo != "docx" && tipo != "odt") std::abort();
  Comprobar(text::books::EpubAAnsi(bytes));
  Comprobar(text::books::DocxAAnsi(bytes));
  Comprobar(text::books::OdtAAnsi(bytes));
  return 0;
}
