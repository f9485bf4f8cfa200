/*
 * Classifies the origin or destination text when the reader leaves its field. EsCarpetaSencilla
 * requires attributes exactly equal to the directory flag, so a folder with any other attribute
 * set does not count.
 */
#include "app/places/salida_campo.h"

#include "platform/attributes.h"
#include "platform/paths.h"
#include "platform/volumes.h"
#include "text/folder.h"

namespace app {
namespace {

bool EsCarpetaSencilla(const std::string& ruta) { return platform::GetAttributes(ruta) == platform::kAttrDirectory; }

}  // namespace

SalidaOrigen OrigenAlSalir(const std::string& texto) {
  if (EsCarpetaSencilla(texto) || platform::IsFile(texto)) return SalidaOrigen::kUsable;
  // PrepararCarpeta runs first and may create the folder. Only if it fails does the drive type
  // decide, and types ordered above kDriveRemovable are accepted.
  if (text::PrepararCarpeta(texto) || platform::DriveTypeOf(texto) > platform::kDriveRemovable)
    return SalidaOrigen::kAceptado;
  return SalidaOrigen::kRechazado;
}

bool DestinoAlSalirAceptable(const std::string& texto) {
  return EsCarpetaSencilla(texto) || text::PrepararCarpeta(texto);
}

}  // namespace app
