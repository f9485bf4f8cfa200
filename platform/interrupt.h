// Ending a console program on the user's request (Ctrl+C, kill, closing the
// terminal: SIGINT, SIGTERM, SIGHUP) without leaving a half-written file.
#pragma once

#include <string>

namespace platform {

// Installs the handler. On one of the three signals it closes and deletes the
// watched file (if any), writes `message` to stdout and ends the process by
// that same signal, as the system would have done without a handler.
void InstallInterruptHandler(const std::string& message);

// The file being written: `fd` is closed and `path` deleted if the process
// is interrupted while it is watched. Watching another file replaces it.
void WatchFileForInterrupt(int fd, const std::string& path);
// Stops watching; call before closing the file normally.
void UnwatchFile();

}  // namespace platform
