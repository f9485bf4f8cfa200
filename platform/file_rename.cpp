/*
 * Wraps rename, renameat2 and unlink so that each returns 0 or errno instead of raising.
 */
#include "platform/file_rename.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int RenameReplacing(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RenameNew(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // EINVAL or ENOSYS means RENAME_NOREPLACE is unsupported. Any other error, EEXIST included, is
  // returned as it is.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: link then unlink never replaces either.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  // If the old name cannot be removed, the new link is undone, so the file keeps a single name.
  if (::unlink(from.c_str()) != 0) {
    const int error = errno;
    ::unlink(to.c_str());
    return error;
  }
  return 0;
}

int RemoveFileIfPresent(const std::string& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return 0;
  return errno;
}

}  // namespace platform
