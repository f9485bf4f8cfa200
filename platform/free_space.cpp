/*
 * Reports the free bytes usable by an unprivileged user on a path's volume through statvfs,
 * returning errno when that call fails.
 */
#include "platform/free_space.h"

#include <sys/statvfs.h>

#include <cerrno>

namespace platform {

int FreeBytes(const std::string& path, uint64_t& bytes) {
  struct statvfs st;
  if (statvfs(path.c_str(), &st) != 0) return errno;
  bytes = static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
  return 0;
}

}  // namespace platform
