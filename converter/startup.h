// The converter's start-up: everything before the first text is read.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "converter/job_list.h"
#include "converter/settings.h"

namespace converter {

// Where the converter keeps its files: the program folder (with a trailing
// "/") holds the settings file and the restore file.
struct ProgramFiles {
  std::string folder;
  std::string SettingsFile() const { return folder + "vorandel.ini"; }
  std::string RestoreFile() const { return folder + "vorandel.dat"; }
  std::string EncoderLibrary() const { return folder + "liblame_enc.so"; }
};

inline constexpr std::string_view kSpeechLibraryNotFound =
    "Impossibile trovare la DLL della sintesi vocale; digitare il comando\r\n"
    "VORANDEL /VOXSETUP=nomefile o VORANDEL /VOXSETUP=cartella per specificarne\r\n"
    "la posizione";

// Runs the start-up steps in order over the program's arguments, filling
// `settings` and `job`. The usage paths and the set-up command end with
// StopSilently; every error is a ConverterError. On return the conversion
// can start.
void StartUp(const std::vector<std::string>& args, const ProgramFiles& files,
             ConverterSettings& settings, JobList& job, std::ostream& out);

}  // namespace converter
