// Sounds of the desktop's sound theme (the freedesktop theme, as the sound
// theme specification lays it out): a named event sound looked up in
// $XDG_DATA_HOME and $XDG_DATA_DIRS under sounds/freedesktop/stereo/.
#pragma once

#include <string>

namespace platform {

// The information sound played where the program gives the system's
// information beep.
constexpr const char* kInformationSound = "dialog-information";

// The file of event sound `name` (".oga", ".ogg" or ".wav"); "" when the
// theme is not installed.
std::string FindDesktopSound(const std::string& name);

}  // namespace platform
