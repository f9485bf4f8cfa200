// The Word reader on any bytes: the structured reading must end without
// faults on damaged compound files, and on small inputs the plain reading
// and the clean-up must agree with their step-by-step versions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/ansi/doc_a_txt.h"
#include "text/ansi/literal/doc_literal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace ansi = text::ansi;
  const std::string_view doc(reinterpret_cast<const char*>(data), size);
  const std::string text = ansi::DocATxtDirecto(doc, "libro.doc");
  if (text.empty() || text.back() != '\r') std::abort();
  if (size < 4096) {
    const std::string plain = ansi::LeerDocPorPalabras(doc, "libro.doc");
    if (plain != ansi::literal::LeerDocPorPalabras(doc, "libro.doc")) std::abort();
    if (ansi::LimpiarTextoDoc(plain) != ansi::literal::LimpiarTextoDoc(plain)) std::abort();
    if (ansi::LimpiarTextoDoc(doc) != ansi::literal::LimpiarTextoDoc(doc)) std::abort();
  }
  return 0;
}
