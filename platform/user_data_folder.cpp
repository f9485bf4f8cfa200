/*
 * Returns XDG_DATA_HOME when it is absolute, else HOME's .local/share, followed by the program's
 * name and a trailing '/'.
 */
#include "platform/user_data_folder.h"

#include <cstdlib>

#include "platform/paths.h"

namespace platform {

std::string UserDataFolder(const std::string& app_name) {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string base;
  // The XDG rules ignore a relative value.
  if (data != nullptr && data[0] == '/') {
    base = data;
  } else {
    const char* home = std::getenv("HOME");
    base = JoinPath(home ? home : "", ".local/share");
  }
  return JoinPath(base, app_name) + "/";
}

}  // namespace platform
