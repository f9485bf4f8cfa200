// Configuration sources that see only a test's own folder (tests only): the
// current directory is the folder, the system file is its etc/vox.ini.
#pragma once

#include "speech/config/config_location.h"
#include "speech/testing/test_folder.h"

namespace vox {

inline ConfigSources InFolder(const TestFolder& folder) {
  ConfigSources sources;
  sources.module_path = "/usr/bin/client";
  sources.current_directory = folder.Path();
  sources.system_file = folder.File("etc/vox.ini");
  return sources;
}

}  // namespace vox
