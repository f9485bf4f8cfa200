// The fixed pair ("Origen y Destino fijos", kept in the settings file) and
// the two default pairs built from the reader's book folders.
#pragma once

#include <string>

#include "app/settings/ajustes.h"
#include "app/startup/program_layout.h"

namespace app {

// Writes `OrigenFijo` and `DestinoFijo` and keeps them in `ajustes`; false
// when the settings file could not be written (the record is then as it
// was).
bool GuardarParFijo(const std::string& ruta_ajustes, Ajustes& ajustes, const std::string& origen,
                    const std::string& destino);

// A default pair: the fields' new texts and whether its folders exist.
struct ParPorDefecto {
  bool disponible = false;  // every folder it needs exists
  std::string origen;       // the fields' texts, also saved as the fixed pair
  std::string destino;
};

// "Para libros Daisy": needs the DAISY origin and the destination folders;
// both fields are emptied (start-up then shows what it shows for them).
ParPorDefecto ParDaisy(const UserFolders& carpetas);

// "Para libros en texto": needs the text origin and the destination folders;
// the origin is the text origin, the destination is emptied.
ParPorDefecto ParTexto(const UserFolders& carpetas);

}  // namespace app
