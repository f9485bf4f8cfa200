// Whether a path names a regular file, with the system's reason when not.
#pragma once

#include <string>

namespace platform {

// 0 when `path` is an existing regular file (or a link to one); else the
// errno of the failed look-up, or EISDIR / EINVAL for a folder / another
// kind of entry.
int ProbeRegularFile(const std::string& path);

}  // namespace platform
