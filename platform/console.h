// The console window title. A terminal has a title only through the xterm
// escape sequences, and only when stdout is a terminal.
#pragma once

#include <string>

namespace platform {

// Sets the title when stdout is a terminal; otherwise does nothing.
void SetConsoleTitle(const std::string& title);

// Pushes the terminal's current title on its title stack / pops it back.
void SaveConsoleTitle();
void RestoreConsoleTitle();

// Whether a graphical display is available (DISPLAY or WAYLAND_DISPLAY set).
bool HasDisplay();

}  // namespace platform
