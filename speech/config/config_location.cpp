/*
 * Gathers where the configuration may come from and picks the one file to read; the choice depends
 * only on the ConfigSources passed in, so tests can pass made-up sources.
 */
#include "speech/config/config_location.h"

#include <cstdlib>

#include "platform/module_path.h"
#include "platform/paths.h"

namespace vox {

ConfigSources ProcessConfigSources() {
  ConfigSources sources;
  // The address of a function defined here locates the file this code was loaded from, whether
  // libvox.so or a program linked with this code.
  sources.module_path = platform::ModulePathOf(reinterpret_cast<const void*>(&ConfigFilePath));
  if (const char* value = std::getenv(kConfigPathVariable)) sources.voxini = value;
  sources.current_directory = platform::CurrentDirectory();
  return sources;
}

std::string ConfigFilePath(const ConfigSources& sources) {
  // Only the exact file name matches, so "libvox.so.1" falls through to VOXINI.
  if (platform::FileNameOf(sources.module_path) == kLibraryFileName)
    return platform::JoinPath(platform::DirectoryOf(sources.module_path), kConfigFileName);
  // An empty variable names no file; it counts as not set.
  if (sources.voxini && !sources.voxini->empty()) return *sources.voxini;
  return platform::JoinPath(sources.current_directory, kConfigFileName);
}

}  // namespace vox
