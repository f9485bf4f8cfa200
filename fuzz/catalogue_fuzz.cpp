// Catalogue texts and ".dc" files of any content: recognising, converting
// (the one-pass conversion must give the records of the plain loop), and
// loading and browsing a ".dc" made of the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "catalog/catalogo.h"
#include "catalog/dc.h"
#include "catalog/reference_loop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string texto = catalog::TextoDeCatalogo(bytes);
  catalog::EsCatalogo(texto);
  std::vector<std::string> registros = catalog::ObtenerRegistros(texto);
  if (texto.find("Autor/es:") != std::string::npos &&
      registros != catalog::referencia::RegistrosNumerados(texto))
    std::abort();
  catalog::OrdenarRegistros(registros);
  for (size_t i = 1; i < registros.size(); ++i) {
    if (catalog::AntesQue(registros[i], registros[i - 1])) std::abort();
  }
  const catalog::Catalogo c = catalog::Catalogo::Cargar(bytes);
  for (const std::string& autor : c.Autores()) {
    if (c.ObrasDelAutor(autor).empty()) std::abort();
  }
  return 0;
}
