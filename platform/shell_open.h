// Opening a command text the way the desktop opens it (a web address in the
// browser, a file with its program): `xdg-open` with the text as its one
// argument, started through the process starter, never a shell.
#pragma once

#include <string>

namespace platform {

// True when xdg-open ended with status 0, or was still running after
// `wait_ms` (it may stay until the browser closes). False when it could not
// be started or ended with another status. Blocks for at most `wait_ms`:
// call it off the window thread.
bool ShellOpen(const std::string& text, int wait_ms = 5000);

}  // namespace platform
