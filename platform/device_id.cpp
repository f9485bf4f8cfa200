/*
 * Reads st_dev through stat, which follows links, and leaves `device` untouched when stat fails.
 */
#include "platform/device_id.h"

#include <sys/stat.h>

namespace platform {

bool DeviceOf(const std::string& path, uint64_t& device) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  device = static_cast<uint64_t>(st.st_dev);
  return true;
}

}  // namespace platform
