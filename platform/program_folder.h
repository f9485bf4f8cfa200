// The program folder: where a program keeps what lives "beside the
// executable" (settings, restore file, Temp, demos ...).
#pragma once

#include <string>

namespace platform {

// Absolute path of the running executable.
std::string ExecutablePath();

// The program folder, with a trailing "/":
//  1. the folder named by environment variable `env_override` when set;
//  2. the executable's folder when it is writable and is not an installed
//     copy (one with <prefix>/share/<app_name> beside its bin folder);
//  3. $XDG_DATA_HOME/<app_name> (default ~/.local/share/<app_name>), created
//     and filled from <prefix>/share/<app_name> on first use.
std::string ProgramFolder(const std::string& env_override, const std::string& app_name);

// The same rules with the executable path given, for tests.
std::string ProgramFolderFor(const std::string& executable, const std::string& env_override,
                             const std::string& app_name);

}  // namespace platform
