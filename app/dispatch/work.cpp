#include "app/dispatch/work.h"

#include "platform/mask.h"

namespace app {

void TrabajosPendientes::Descomprimir(const std::string& origen, const std::string& archivo) {
  if (!archivo.empty() || !platform::ListMatching(origen, "*.zip").empty() ||
      !platform::ListMatching(origen, "*.rar").empty())
    Falta();
}

}  // namespace app
