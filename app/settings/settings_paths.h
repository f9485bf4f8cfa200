// Where ORBALINE's own INI files live: the settings file in the program
// folder, the reading history in the per-user data folder (the old system
// kept it in the Windows folder).
#pragma once

#include <string>

namespace app {

// Section of the reading history: one key per book title read.
inline constexpr const char* kHistoricoDaisyLeidos = "Histórico DAISY leídos";

// The program folder (ORBALINE_HOME when set), with its trailing "/".
std::string OrbalineFolder();
// <program folder>orbaline.ini
std::string SettingsPath();
// $XDG_DATA_HOME/orbaline/orb_hst.txt
std::string HistoryPath();

}  // namespace app
