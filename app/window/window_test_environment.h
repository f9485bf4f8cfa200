// The start-up environment of a window test: the program folder, settings,
// reading history, home, user folders file and DAISY library all lie under
// `root` (its "programa", "home" and "lib" folders); no office program.
#pragma once

#include <filesystem>

#include "app/startup/startup.h"

namespace app {

inline StartupEnvironment WindowTestEnvironment(const std::filesystem::path& root) {
  StartupEnvironment env;
  env.program_folder = (root / "programa").string() + "/";
  env.settings_path = env.program_folder + "orbaline.ini";
  env.history_path = (root / "home/orb_hst.txt").string();
  env.home = (root / "home").string();
  env.user_dirs_path = (root / "home/user-dirs.dirs").string();
  env.library_folders = {(root / "lib").string()};
  env.office_program = "";
  return env;
}

}  // namespace app
