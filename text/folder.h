// Making sure a working or destination folder exists.
#pragma once

#include <string>

namespace text {

// Accepts absolute paths on volumes of type unknown, no root, removable or
// fixed (network, CD and RAM volumes are refused). An existing folder loses
// its read-only and hidden attributes; a missing one is created with every
// missing parent. A file of that name is never deleted to make room: the
// answer is then false. True only when the folder exists at the end.
bool PrepararCarpeta(const std::string& ruta);

}  // namespace text
