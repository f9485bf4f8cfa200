// The folder finder of the origin field: a name (wildcards allowed) is
// looked for in the whole tree of one volume, and every folder holding a
// match becomes one line of a list the reader walks by ear.
//
// The volume searched is a remembered one, the program folder's at first; a
// text "<mount point>:<name>" chooses another. The walk stays on that volume
// (no mount point below it is entered, in the mount table nor on disk),
// enters no folder twice, so a symbolic-link loop ends, and passes over
// folders it cannot read. It runs through the waiter, sounding the search's
// sign of life, like every whole-tree search of the program.
//
// Knows nothing of widgets: the window shows the lines and plays the cues.
#pragma once

#include <string>
#include <vector>

#include "app/files/lista_archivos.h"
#include "platform/volumes.h"

namespace app {

// Shortest display form: a path of 13 characters or more loses, from left to
// right, each folder name that stands between two "/" to "..." whenever the
// path still has at least 13 characters with that replacement. Characters
// are counted as the reader hears them (UTF-8 sequences count once).
std::string AcortarRuta(const std::string& ruta);

// What the reader asked the finder: the name to look for and the volume to
// look on.
struct PeticionBusqueda {
  enum class Tipo {
    kBuscar,     // look for `nombre` on `unidad`
    kRutaEntera, // a full path: nothing is searched
    kVacia,      // nothing to look for (blanks and wildcards only)
  };
  Tipo tipo = Tipo::kVacia;
  std::string unidad;  // the mount point searched (remembered for next time)
  std::string nombre;  // what the field shows afterwards
};

// Reads the field's text. "<mount point>:<name>", with a mount point of
// `volumenes`, chooses that volume and loses every leading character below
// "*" (blanks, controls and the like) of the name; a text then starting with
// "/" or holding ":" is a full path. A text of blanks and wildcards only
// would list every folder of a volume and is refused.
PeticionBusqueda LeerPeticion(const std::string& texto, const std::string& unidad_recordada,
                              const std::vector<platform::Volume>& volumenes);

struct CarpetasEncontradas {
  std::vector<std::string> rutas;    // full paths, one per distinct folder
  std::vector<std::string> lineas;   // their display forms, in the same order
};

// Every entry named like `nombre` on the volume mounted at `unidad`, in the
// order of the file searches (a folder's entries by name, then its
// subfolders); each match gives the folder holding it, passed over when
// already listed or when a folder directly inside it is. `otros_montajes`
// are mount points the walk must not enter.
CarpetasEncontradas BuscarCarpetas(const SearchServices& services, const std::string& unidad,
                                   const std::string& nombre, const std::vector<std::string>& otros_montajes);

// The mount points of `volumenes` lying strictly inside `unidad`.
std::vector<std::string> MontajesDentro(const std::string& unidad, const std::vector<platform::Volume>& volumenes);

// "No he podido encontrar [<nombre>] en unidad [<unidad>]"
std::string MensajeNoEncontrado(const std::string& nombre, const std::string& unidad);

}  // namespace app
