// Where the speech library finds its configuration.
#pragma once

#include <optional>
#include <string>

namespace vox {

inline constexpr char kConfigFileName[] = "vox.ini";
inline constexpr char kLibraryFileName[] = "libvox.so";
inline constexpr char kConfigPathVariable[] = "VOXINI";
// Read, with the same structure, when no vox.ini can be read.
inline constexpr char kSystemConfigFile[] = "/etc/vox/vox.ini";

// What the search looks at, gathered from the process.
struct ConfigSources {
  std::string module_path;             // file that holds the library's code
  std::optional<std::string> voxini;   // value of VOXINI, when set
  std::string current_directory;
  std::string system_file = kSystemConfigFile;
};

// The sources of the running process.
ConfigSources ProcessConfigSources();

// vox.ini beside libvox.so when the code runs inside it; otherwise the file
// VOXINI names; otherwise vox.ini in the current directory.
std::string ConfigFilePath(const ConfigSources& sources);

}  // namespace vox
