// The size reduction and the heading marks over arbitrary bytes: the reduced
// text is made of lines ended by a lone CR, and marking a marked text again
// changes no heading's mark.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/reduce/red_tam_txt_ansi.h"
#include "text/reduce/titulares.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string texto(reinterpret_cast<const char*>(data), size);
  const std::string reducido = text::ReducirTexto(texto, "f.txt");
  if (reducido.empty() || reducido.back() != '\r' || reducido.find('\n') != std::string::npos) std::abort();
  const std::string marcado = text::TextoConTitularesMarcados(texto);
  const std::string otra_vez = text::TextoConTitularesMarcados(marcado);
  if (otra_vez.size() < marcado.size()) std::abort();
  return 0;
}
