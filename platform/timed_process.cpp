/*
 * Spawns a program without a shell and blocks until it ends. Its exit status and its user plus
 * system CPU time come from wait4's resource usage. ProcessCpuSeconds reads the calling process's
 * own CPU clock.
 */
#include "platform/timed_process.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <ctime>

extern char** environ;

namespace platform {
namespace {

double Seconds(const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; }

}  // namespace

bool RunTimedProcess(const std::vector<std::string>& argv, TimedRun& run, std::string& error) {
  run = TimedRun{};
  if (argv.empty()) {
    error = "no program to run";
    return false;
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp searches PATH and returns an error number instead of setting errno, hence
  // strerror(spawned).
  const int spawned = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (spawned != 0) {
    error = "cannot start " + argv[0] + ": " + std::strerror(spawned);
    return false;
  }
  int status = 0;
  rusage usage{};
  pid_t waited;
  do {
    waited = wait4(pid, &status, 0, &usage);
  } while (waited < 0 && errno == EINTR);
  if (waited < 0) {
    error = "cannot wait for " + argv[0] + ": " + std::strerror(errno);
    return false;
  }
  run.cpu_seconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  // A program killed by a signal has no exit status and gets -1.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

}  // namespace platform
