/*
 * Shows error, information and yes/no windows by running zenity as a child process and waiting for
 * its exit status. RunZenity needs a display and a zenity found on PATH. The public functions read
 * exit code 0 as shown or yes and 1 as no; -1 means no window could be run.
 */
#include "platform/message_box.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/console.h"

extern char** environ;

namespace platform {
namespace {

std::string FindZenity() {
  const char* path = std::getenv("PATH");
  // With PATH unset, only /usr/bin and /bin are searched.
  std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
  while (true) {
    size_t colon = dirs.find(':');
    std::string candidate = std::string(dirs.substr(0, colon)) + "/zenity";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return "";
    dirs.remove_prefix(colon + 1);
  }
}

// Runs zenity with `args` and waits for it: its exit status, or -1 when it
// could not be run.
int RunZenity(const std::vector<std::string>& args) {
  if (!HasDisplay()) return -1;
  std::string program = FindZenity();
  if (program.empty()) return -1;
  std::vector<char*> argv;
  argv.push_back(program.data());
  // The argv pointers point into `program` and `args`, which outlive the spawn call.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // A signal interrupting the wait is retried, so the exit status is not lost.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A zenity killed by a signal yields -1, like one that could not be run.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool ShowErrorWindow(const std::string& caption, const std::string& text) {
  // --no-markup shows the caption and text literally, even when they contain markup characters.
  return RunZenity({"--error", "--no-markup", "--title=" + caption, "--text=" + text}) == 0;
}

bool ShowInfoWindow(const std::string& caption, const std::string& text) {
  return RunZenity({"--info", "--no-markup", "--title=" + caption, "--text=" + text}) == 0;
}

std::optional<bool> AskInWindow(const std::string& caption, const std::string& text) {
  int status = RunZenity({"--question", "--no-markup", "--title=" + caption, "--text=" + text});
  if (status == 0) return true;
  if (status == 1) return false;
  return std::nullopt;
}

}  // namespace platform
