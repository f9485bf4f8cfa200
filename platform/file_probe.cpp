/*
 * Classifies a path with stat, which follows links, as 0, EISDIR, EINVAL or the lookup's errno.
 */
#include "platform/file_probe.h"

#include <sys/stat.h>

#include <cerrno>

namespace platform {

int ProbeRegularFile(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return errno;
  if (S_ISREG(st.st_mode)) return 0;
  return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

}  // namespace platform
