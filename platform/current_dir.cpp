/*
 * Changes the working directory with chdir and hands back errno only when the caller passes a
 * place for it.
 */
#include "platform/current_dir.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

bool SetCurrentDirectory(const std::string& path, int* error_code) {
  if (chdir(path.c_str()) == 0) return true;
  if (error_code) *error_code = errno;
  return false;
}

}  // namespace platform
