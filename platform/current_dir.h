// Changing the process's current directory (libraries loaded by a relative
// name are looked up there).
#pragma once

#include <string>

namespace platform {

// False on failure, with the system's error code in `error_code` when given.
bool SetCurrentDirectory(const std::string& path, int* error_code = nullptr);

}  // namespace platform
