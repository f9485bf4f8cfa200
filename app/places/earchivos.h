// EArchivos: the confirmed deletion the conversions use before they fill a
// folder. Origin and destination are checked first; a folder on a network,
// CD or RAM volume is refused; when the folder's tree holds files, the
// reader is asked, and Yes sends them away through the file services (to the
// Trash on fixed volumes), forgets the listening position of numbered sound
// files and plays the affirmative cue.
#pragma once

#include <string>

#include "app/dispatch/ventana.h"
#include "app/places/entorno_lugares.h"

namespace app {

inline constexpr char kNoPuedoEliminar[] = "Error: no puedo eliminar archivos en la unidad seleccionada";

// "¿Eliminar archivos existentes en <carpeta>?"
std::string PreguntaEliminar(const std::string& carpeta);

// Answers whether files were deleted. A failed check is an OrbalineError
// (`ventana` then holds what the check put back); a deletion that did not
// finish leaves the position keys and plays no cue.
bool EArchivos(EntornoLugares& entorno, Ventana& ventana, const std::string& carpeta);

}  // namespace app
