/*
 * Resolves a program name the way a shell does. A name holding a slash is only checked; any other
 * name is joined to each PATH entry in turn, and the first executable regular file wins.
 */
#include "platform/program_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "platform/environment.h"
#include "platform/paths.h"

namespace platform {

std::string ProcessSearchPath() { return EnvironmentValue("PATH").value_or("/usr/bin:/bin"); }

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

std::string FindProgramInPath(const std::string& name, const std::string& search_path) {
  if (name.empty()) return "";
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : "";
  std::string_view rest = search_path;
  while (true) {
    size_t colon = rest.find(':');
    std::string_view folder = rest.substr(0, colon);
    // An empty entry means the current folder: in "/bin::/usr/bin" the second pass tries
    // CurrentDirectory(), and a trailing colon gives an empty last entry too.
    std::string candidate = JoinPath(folder.empty() ? CurrentDirectory() : std::string(folder), name);
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) return "";
    rest.remove_prefix(colon + 1);
  }
}

}  // namespace platform
