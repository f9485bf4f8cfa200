// The set-up command "/VOXSETUP=file|folder": records where the speech
// library is in the settings file.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "converter/settings.h"

namespace converter {

inline constexpr std::string_view kSpeechLibraryName = "libvox.so";
inline constexpr std::string_view kSetupSwitch = "/VOXSETUP=";

// Whether `argument` starts the set-up command (compared without regard to case).
bool IsSetupCommand(std::string_view argument);

// The library the value names: the value itself when it is a file; a value
// not ending in "/" gets "/libvox.so" appended; one ending in "/" is taken
// as it is. Throws "Impossibile trovare il file "<path>"" when the result
// is not a file.
std::string ResolveSetupTarget(const std::string& value);

// `settings_text` with its first line starting "VOXDLL=" (without regard to
// case) replaced by "VOXDLL=<library>", or that line appended; every other
// line is kept byte for byte, and so is the file's line-end style.
std::string WithSpeechLibraryLine(std::string_view settings_text, const std::string& library);

// Rewrites the settings file at `settings_path` (a new file renamed over the
// old one) to name `library`, then, with verbosity above 0, prints the
// banner and "Aggiornato il file VORANDEL.INI".
void RecordSpeechLibrary(const std::string& settings_path, const std::string& library,
                         ConverterSettings& settings, std::ostream& out);

// The whole command: `args` are all the program's arguments, the first one
// being the set-up switch.
void RunSetupCommand(const std::vector<std::string>& args, const std::string& settings_path,
                     ConverterSettings& settings, std::ostream& out);

}  // namespace converter
