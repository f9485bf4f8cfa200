// Which file system a path lies on, as the kernel numbers it: walks that
// must stay on one volume compare these.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The device number of the file system holding `path` (links followed);
// false when the path cannot be looked at.
bool DeviceOf(const std::string& path, uint64_t& device);

}  // namespace platform
