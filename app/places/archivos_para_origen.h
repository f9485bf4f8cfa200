// "Archivos para Origen": the text files at the root of the other mounted
// volumes (a reader's stick, a Braille device) are copied into the origin,
// volume by volume, each after a question.
//
// The volumes are those of the mount table in table order, less the system
// volume ("/") and the program folder's volume. Before the first volume's
// question, when that volume is removable or fixed, the origin's own files
// are offered for deletion (EArchivos). A file qualifies when it is a plain,
// visible file whose content is not binary; a name without extension gets
// ".orb". Copies replace through a new file, so a volume that vanishes
// mid-way leaves no cut file; the copies run on the waiter, the button
// showing "<percent>% <mount point>" and the progress tone rising.
#pragma once

#include <string>

#include "app/dispatch/ventana.h"
#include "app/places/entorno_lugares.h"

namespace app {

// "¿Copiar archivos de unidad <mount point>?"
std::string PreguntaCopiarDeUnidad(const std::string& punto);

// The target in the origin of a file found at a volume's root.
std::string DestinoEnOrigen(const std::string& origen, const std::string& archivo);

// Runs the command on the window's state. A failed check or copy is an
// OrbalineError; the caption is back to "C&onvertir" however it ends.
void BArchParaOrClick(EntornoLugares& entorno, Ventana& ventana);

}  // namespace app
