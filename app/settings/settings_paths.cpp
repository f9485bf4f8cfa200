/*
 * Joins fixed file names onto two folders that the platform layer picks: the settings file goes
 * under the program folder, and the history goes under the per-user data folder.
 */
#include "app/settings/settings_paths.h"

#include "platform/program_folder.h"
#include "platform/user_data_folder.h"

namespace app {

std::string OrbalineFolder() { return platform::ProgramFolder("ORBALINE_HOME", "orbaline"); }

// A plain concatenation, so it relies on OrbalineFolder ending with its separator.
std::string SettingsPath() { return OrbalineFolder() + "orbaline.ini"; }

std::string HistoryPath() { return platform::UserDataFolder("orbaline") + "orb_hst.txt"; }

}  // namespace app
