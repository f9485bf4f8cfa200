/*
 * Writes xterm title escape sequences straight to stdout's descriptor, and reports whether DISPLAY
 * or WAYLAND_DISPLAY is set and non-empty.
 */
#include "platform/console.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

void WriteTerminal(const std::string& seq) {
  if (!isatty(STDOUT_FILENO)) return;
  // Flushing stdio first keeps buffered text ahead of the sequence that write sends directly.
  std::fflush(stdout);
  // A short or failed write is ignored.
  ssize_t ignored = write(STDOUT_FILENO, seq.data(), seq.size());
  (void)ignored;
}

}  // namespace

void SetConsoleTitle(const std::string& title) { WriteTerminal("\x1b]0;" + title + "\x07"); }
void SaveConsoleTitle() { WriteTerminal("\x1b[22;0t"); }
void RestoreConsoleTitle() { WriteTerminal("\x1b[23;0t"); }

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace platform
