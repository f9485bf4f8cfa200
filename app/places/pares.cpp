/*
 * Saves the fixed origin and destination pair and builds the two default pairs from the reader's
 * book folders. The settings record changes only after the file write succeeds, so a failed write
 * leaves both unchanged.
 */
#include "app/places/pares.h"

#include "platform/paths.h"

namespace app {

bool GuardarParFijo(const std::string& ruta_ajustes, Ajustes& ajustes, const std::string& origen,
                    const std::string& destino) {
  // Both keys are written in one call, in the kDetallesDeCopia section.
  if (!WriteSettings(ruta_ajustes, {{kDetallesDeCopia, "OrigenFijo", origen}, {kDetallesDeCopia, "DestinoFijo", destino}}))
    return false;
  ajustes.OrigenFijo = origen;
  ajustes.DestinoFijo = destino;
  return true;
}

ParPorDefecto ParDaisy(const UserFolders& carpetas) {
  // The Daisy pair is available only when both folders exist, and both of its texts are empty.
  return {platform::IsDirectory(carpetas.libros_daisy) && platform::IsDirectory(carpetas.libros_audio), "", ""};
}

ParPorDefecto ParTexto(const UserFolders& carpetas) {
  return {platform::IsDirectory(carpetas.libros_texto) && platform::IsDirectory(carpetas.libros_audio),
          carpetas.libros_texto, ""};
}

}  // namespace app
