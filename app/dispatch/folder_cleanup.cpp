/*
 * Deletes files after a conversion: those of one folder, of the three working folders, or of the
 * reader's origin when every condition allows. It also prunes empty subfolders, deepest first.
 */
#include "app/dispatch/folder_cleanup.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/attributes.h"
#include "platform/mask.h"
#include "platform/paths.h"
#include "platform/volumes.h"

namespace app {

bool EliminarArchivos(const std::string& carpeta) {
  bool all = true;
  for (const std::string& name : platform::ListMatching(carpeta, "*")) {
    const std::string path = platform::JoinPath(carpeta, name);
    // Clearing attributes first lets a read-only file go; a failed unlink lowers the answer, but
    // the loop still carries on to the other files.
    platform::SetAttributes(path, 0);
    if (::unlink(path.c_str()) != 0) all = false;
  }
  return all;
}

void VaciarCarpetasDeTrabajo(const CarpetasDeTrabajo& carpetas) {
  EliminarArchivos(carpetas.temp);
  EliminarArchivos(carpetas.prueba_reduccion);
  EliminarArchivos(carpetas.voz);
}

void EliminarSubcarpetasVacias(const std::string& carpeta) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> folders;
  for (fs::recursive_directory_iterator it(carpeta, ec), end; !ec && it != end; it.increment(ec)) {
    // Links to folders are not collected, so they are never removed.
    if (it->is_directory(ec) && !it->is_symlink(ec)) folders.push_back(it->path());
  }
  // Deepest first, so a folder holding only empty folders goes too.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) fs::remove(*it, ec);  // fails unless empty
}

bool EliminarArchivosEnOrigen(const OrigenAEliminar& datos) {
  if (!datos.elim_arch_origen || datos.origen.empty()) return false;
  // A slash is appended and separators collapsed, so "/m//textos" and "/m/textos/" compare equal,
  // and "/demos/" also matches an origin ending in demos.
  const std::string origen = platform::CollapseSeparators(datos.origen + "/");
  if (!datos.origen_libros_texto.empty() &&
      origen == platform::CollapseSeparators(datos.origen_libros_texto + "/"))
    return false;
  if (origen.find("/demos/") != std::string::npos) return false;
  const platform::DriveType type = platform::DriveTypeOf(datos.origen);
  if (type != platform::kDriveRemovable && type != platform::kDriveFixed) return false;
  // The answer is true once deletion ran, even if some file stayed.
  EliminarArchivos(datos.origen);
  return true;
}

}  // namespace app
