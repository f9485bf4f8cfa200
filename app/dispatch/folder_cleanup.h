// Emptying folders after work: the working folders, and the reader's origin
// when the settings ask for it. Only files go; subfolders stay.
#pragma once

#include <string>

#include "app/dispatch/verificar.h"

namespace app {

// Deletes every file of `carpeta` (its read-only attribute cleared first).
// False when one could not be deleted.
bool EliminarArchivos(const std::string& carpeta);

// Empties the three working folders.
void VaciarCarpetasDeTrabajo(const CarpetasDeTrabajo& carpetas);

// Removes the subfolders of `carpeta` that hold no files (deepest first).
void EliminarSubcarpetasVacias(const std::string& carpeta);

struct OrigenAEliminar {
  bool elim_arch_origen = false;    // `ElimArchOrigen`
  std::string origen;
  std::string origen_libros_texto;  // the default origin folder of text books
};

// Deletes the origin's files when `ElimArchOrigen` is set, the origin is not
// the default text-book origin, is no demo ("/demos/") and lies on a
// removable or fixed volume. Answers whether it deleted.
bool EliminarArchivosEnOrigen(const OrigenAEliminar& datos);

}  // namespace app
