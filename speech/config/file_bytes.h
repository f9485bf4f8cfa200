// Whole files read into memory as bytes.
#pragma once

#include <optional>
#include <string>

namespace vox {

// The file's bytes, or nothing when it cannot be opened or read (a folder,
// a missing file, no permission).
std::optional<std::string> ReadFileBytes(const std::string& path);

}  // namespace vox
