// What leaving the origin or the destination field checks: a typed folder
// that does not exist is made at once where its volume allows it; a text the
// program cannot use sends the reader back into the field.
#pragma once

#include <string>

namespace app {

enum class SalidaOrigen {
  kUsable,     // an existing plain folder or file: the destination is looked at next
  kAceptado,   // the folder was made, or its volume is left to the conversion's checks
  kRechazado,  // no volume, or a removable one that took no folder: back to the field
};

// Origin: an existing plain folder or file is usable; else the folder is
// made when its volume allows; else a fixed, network, CD or RAM volume is
// left to the checks of the conversion; anything else is refused.
SalidaOrigen OrigenAlSalir(const std::string& texto);

// Destination: an existing plain folder is fine; else the folder must be
// made (a path under a plain file, or on a volume that takes no folder, is
// refused).
bool DestinoAlSalirAceptable(const std::string& texto);

}  // namespace app
