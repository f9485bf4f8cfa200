// Free space on the volume holding a path, as an unprivileged user may use it.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Bytes free for the user on the volume holding `path` (which must exist).
// Answers 0 on success, else the system's error code.
int FreeBytes(const std::string& path, uint64_t& bytes);

}  // namespace platform
