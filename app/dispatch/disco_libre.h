// Free space at the destination, for the size checks of DAISY copies and
// book groups.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// Bytes free on the volume holding `destino`. A path that is not absolute,
// or a volume whose free space cannot be read, fails with "Unidad destino no
// válida".
uint64_t DiscoLibreEnDestino(const std::string& destino);

}  // namespace app
