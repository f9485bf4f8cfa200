/*
 * Reads the free bytes of the destination's volume, turning a relative path or a failed read into
 * an OrbalineError.
 */
#include "app/dispatch/disco_libre.h"

#include "app/core/orbaline_error.h"
#include "platform/free_space.h"

namespace app {

uint64_t DiscoLibreEnDestino(const std::string& destino) {
  uint64_t bytes = 0;
  if (destino.empty() || destino[0] != '/' || platform::FreeBytes(destino, bytes) != 0)
    throw OrbalineError("Unidad destino no válida");
  return bytes;
}

}  // namespace app
