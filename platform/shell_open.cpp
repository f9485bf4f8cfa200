/*
 * Starts xdg-open with the text as its single argument and waits up to wait_ms, woken by the end
 * descriptor or after sleeps of up to 50 ms. A process still running at the limit counts as
 * success; one that has ended is judged by its exit code.
 */
#include "platform/shell_open.h"

#include <poll.h>

#include <chrono>
#include <thread>

#include "platform/process_starter.h"

namespace platform {

bool ShellOpen(const std::string& text, int wait_ms) {
  Process process;
  ProcessSpec spec;
  spec.argv = {"xdg-open", text};
  std::string error;
  if (!process.Start(spec, error)) return false;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  while (!process.Poll()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now()).count();
    if (left <= 0) return true;  // still running: left to itself
    if (process.EndDescriptor() >= 0) {
      pollfd end{process.EndDescriptor(), POLLIN, 0};
      ::poll(&end, 1, static_cast<int>(left));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(left, 50)));
    }
  }
  return process.ExitCode() == 0;
}

}  // namespace platform
