// Reads the streams of an OLE compound file (the container of Word binary
// documents) held in memory. Checks every sector number and chain length,
// so a damaged or hostile file gives no stream rather than a fault.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text::ansi {

// The whole stream named `name` (as stored, e.g. "WordDocument"), or nothing
// when `file` is not a compound file or the stream is absent or broken.
std::optional<std::string> LeerFlujoCompuesto(std::string_view file, std::u16string_view name);

}  // namespace text::ansi
