/*
 * Finds a freedesktop theme event sound. It walks the data folders in order and tries .oga, .ogg
 * and .wav in each, and the first existing file wins, so the user folder takes priority over the
 * system ones.
 */
#include "platform/desktop_sound.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/paths.h"

namespace platform {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The data folders in the order of the base directory specification.
std::vector<std::string> DataFolders() {
  std::vector<std::string> folders;
  std::string home = Env("XDG_DATA_HOME");
  // An unset or empty XDG_DATA_HOME falls back to $HOME/.local/share; with neither set, no user
  // folder is searched.
  if (home.empty() && !Env("HOME").empty()) home = JoinPath(Env("HOME"), ".local/share");
  if (!home.empty()) folders.push_back(home);
  std::string dirs = Env("XDG_DATA_DIRS");
  // An unset or empty XDG_DATA_DIRS gets these two folders.
  if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
  std::istringstream list(dirs);
  for (std::string folder; std::getline(list, folder, ':');) {
    // Empty entries, as from "::" or a trailing ":", are skipped.
    if (!folder.empty()) folders.push_back(folder);
  }
  return folders;
}

}  // namespace

std::string FindDesktopSound(const std::string& name) {
  for (const std::string& folder : DataFolders()) {
    const std::string base = JoinPath(folder, "sounds/freedesktop/stereo/" + name);
    for (const char* ext : {".oga", ".ogg", ".wav"}) {
      if (IsFile(base + ext)) return base + ext;
    }
  }
  return "";
}

}  // namespace platform
