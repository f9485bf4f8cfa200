// The archive entry-name readers on any bytes: RAR headers (both block
// formats, Unicode names) and the ZIP central directory. No faults, no
// reads past the input; a RAR name never grows past three bytes per input
// byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/jobs/entradas_archivo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<app::EntradaArchivo> entradas;
  app::EntradasRar(bytes, entradas);
  for (const app::EntradaArchivo& e : entradas)
    if (e.nombre.size() > 3 * size) std::abort();
  // The same bytes behind the two RAR signatures, so the block walk is reached.
  for (std::string_view firma : {std::string_view("Rar!\x1a\x07\x00", 7), std::string_view("Rar!\x1a\x07\x01\x00", 8)}) {
    std::string conjunto(firma);
    conjunto.append(bytes);
    app::EntradasRar(conjunto, entradas);
  }
  app::EntradasZip(bytes, entradas);
  return 0;
}
