/*
 * Deletes a half-written file and prints a message when SIGINT, SIGTERM or SIGHUP arrives, then
 * ends the process by that signal. InstallInterruptHandler copies the message and registers
 * OnInterrupt; WatchFileForInterrupt and UnwatchFile set the descriptor and path that the handler
 * reads.
 */
#include "platform/interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace platform {
namespace {

// Only fixed storage and lock-free atomics: the handler may run at any
// instant on the interrupted thread.
char g_message[512];
size_t g_message_length = 0;
char g_path[4096];
std::atomic<int> g_fd{-1};
std::atomic<bool> g_path_valid{false};

void OnInterrupt(int sig) {
  // The exchanges let the close and the unlink happen at most once.
  const int fd = g_fd.exchange(-1);
  if (fd >= 0) close(fd);
  if (g_path_valid.exchange(false)) unlink(g_path);
  size_t written = 0;
  while (written < g_message_length) {
    const ssize_t n = write(STDOUT_FILENO, g_message + written, g_message_length - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // With the default action restored, the raised signal ends the process, so the parent sees death
  // by that signal.
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

void InstallInterruptHandler(const std::string& message) {
  g_message_length = std::min(message.size(), sizeof g_message);
  std::memcpy(g_message, message.data(), g_message_length);
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  sigaddset(&action.sa_mask, SIGHUP);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

void WatchFileForInterrupt(int fd, const std::string& path) {
  UnwatchFile();
  if (path.size() >= sizeof g_path) return;
  std::memcpy(g_path, path.c_str(), path.size() + 1);
  g_path_valid = true;
  g_fd = fd;
}

void UnwatchFile() {
  g_fd = -1;
  g_path_valid = false;
}

}  // namespace platform
