/*
 * Waits for a started process to end. It polls the process's end descriptor until the deadline
 * and, when there is no descriptor, sleeps in steps of up to 10 ms. After every wake it asks Poll,
 * so an end is reported only through Poll.
 */
#include "platform/process_wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace platform {

bool WaitForProcessEnd(Process& process, int timeout_ms) {
  if (!process.Started()) return false;
  if (process.Poll()) return true;
  // A negative timeout counts as 0. The deadline is then now, so the first pass sees left <= 0 and
  // answers with one last Poll.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
  const int fd = process.EndDescriptor();
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return process.Poll();
    if (fd >= 0) {
      pollfd p{fd, POLLIN, 0};
      const int r = poll(&p, 1, static_cast<int>(left));
      if (r < 0 && errno != EINTR) std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long>(left, 10)));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long>(left, 10)));
    }
    if (process.Poll()) return true;
  }
}

}  // namespace platform
