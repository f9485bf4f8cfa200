// The per-user data folder of a program: where files that the old system
// kept in the Windows folder live (the reading history, orb_hst.txt).
#pragma once

#include <string>

namespace platform {

// $XDG_DATA_HOME/<app_name>/ (default ~/.local/share/<app_name>/), with a
// trailing "/". Not created here: the INI store makes the folder with the
// file, on its first write.
std::string UserDataFolder(const std::string& app_name);

}  // namespace platform
