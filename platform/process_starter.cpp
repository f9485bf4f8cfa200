/*
 * Starts programs with posix_spawnp from an argument vector and follows them until they are
 * reaped. Start opens the three standard files first so a bad path is reported by name, merges the
 * environment, sets signal and group attributes, then keeps the pid and a pidfd. Poll and Wait
 * reap through waitpid, and Reaped stores the exit code or the signal. Signal and Kill reach the
 * pid, or the whole group when the spec asked for one. A Process owns its pidfd and can be moved
 * but not copied.
 */
#include "platform/process_starter.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

extern char** environ;

namespace platform {
namespace {

// Our environment with the process's own variables set over it, as "NAME=value".
std::vector<std::string> MergedEnvironment(const ProcessSpec& spec) {
  std::map<std::string, std::string> vars;
  std::vector<std::string> order;
  // Our variables keep their order; for a repeated name the first entry wins, and entries without
  // "=" are skipped.
  for (char** e = environ; e && *e; ++e) {
    std::string entry = *e;
    const size_t eq = entry.find('=');
    if (eq == std::string::npos) continue;
    std::string name = entry.substr(0, eq);
    if (vars.emplace(name, entry.substr(eq + 1)).second) order.push_back(name);
  }
  for (const auto& [name, value] : spec.environment) {
    // A spec variable replaces ours at its old position; a new name goes at the end.
    if (vars.find(name) == vars.end()) order.push_back(name);
    vars[name] = value;
  }
  std::vector<std::string> merged;
  merged.reserve(order.size());
  for (const std::string& name : order) merged.push_back(name + "=" + vars[name]);
  return merged;
}

// The pointers point into `strings`, which must outlive them and must not be resized; the final
// null ends the array the way spawn expects.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Opens the three standard files here, so a failure is reported by name
// before anything starts; the child gets them through dup2.
class StandardFiles {
 public:
  bool Open(const ProcessSpec& spec, std::string& error) {
    // O_CLOEXEC keeps these descriptors out of the child except for the dup2 copies on 0, 1 and 2.
    fds_[0] = open(spec.stdin_path.empty() ? "/dev/null" : spec.stdin_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fds_[0] < 0) return Failed(spec.stdin_path, error);
    if (!OpenOutput(1, spec.stdout_path, error)) return false;
    // Equal paths share one open file, so stdout and stderr write at a single offset instead of
    // overwriting each other.
    if (!spec.stderr_path.empty() && spec.stderr_path == spec.stdout_path) {
      fds_[2] = dup(fds_[1]);
      return fds_[2] >= 0 || Failed(spec.stderr_path, error);
    }
    return OpenOutput(2, spec.stderr_path, error);
  }
  int Fd(int i) const { return fds_[i]; }
  // The parent's copies close when Start returns; the child keeps its own duplicates.
  ~StandardFiles() {
    for (int fd : fds_)
      if (fd >= 0) close(fd);
  }

 private:
  bool OpenOutput(int i, const std::string& path, std::string& error) {
    const char* name = path.empty() ? "/dev/null" : path.c_str();
    fds_[i] = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fds_[i] >= 0 || Failed(path, error);
  }
  static bool Failed(const std::string& path, std::string& error) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  int fds_[3] = {-1, -1, -1};
};

}  // namespace

Process::~Process() { Reset(); }

Process::Process(Process&& other) noexcept { *this = std::move(other); }

Process& Process::operator=(Process&& other) noexcept {
  if (this == &other) return *this;
  Reset();
  // Exchange leaves the source with no pid and no pidfd, so its destructor closes nothing that now
  // belongs here.
  pid_ = std::exchange(other.pid_, -1);
  pidfd_ = std::exchange(other.pidfd_, -1);
  ended_ = std::exchange(other.ended_, false);
  group_ = other.group_;
  exit_code_ = other.exit_code_;
  term_signal_ = other.term_signal_;
  return *this;
}

void Process::Reset() {
  // Only the pidfd is closed; a running child is neither signalled nor waited for.
  if (pidfd_ >= 0) close(pidfd_);
  pid_ = -1;
  pidfd_ = -1;
  ended_ = false;
  exit_code_ = -1;
  term_signal_ = 0;
}

bool Process::Start(const ProcessSpec& spec, std::string& error) {
  Reset();
  if (spec.argv.empty() || spec.argv[0].empty()) {
    error = "no program to start";
    return false;
  }
  StandardFiles files;
  if (!files.Open(spec, error)) return false;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int i = 0; i < 3; ++i) posix_spawn_file_actions_adddup2(&actions, files.Fd(i), i);
  if (!spec.working_folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, spec.working_folder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The child starts with default signal handling and an empty mask, whatever ours are.
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  if (spec.own_process_group) {
    flags |= POSIX_SPAWN_SETPGROUP;
    // Group 0 makes the child lead a new group whose id is its own pid, which Signal reaches as
    // -pid.
    posix_spawnattr_setpgroup(&attributes, 0);
  }
  posix_spawnattr_setflags(&attributes, flags);

  // Copied because Pointers needs writable strings and the spec is const.
  std::vector<std::string> argv = spec.argv;
  std::vector<std::string> env = MergedEnvironment(spec);
  std::vector<char*> argp = Pointers(argv);
  std::vector<char*> envp = Pointers(env);
  pid_t pid = -1;
  // Spawn returns an error number rather than setting errno, so strerror takes that number
  // directly.
  const int spawned = posix_spawnp(&pid, argp[0], &actions, &attributes, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    error = "cannot start " + spec.argv[0] + ": " + std::strerror(spawned);
    return false;
  }
  pid_ = pid;
  group_ = spec.own_process_group;
  // The pidfd turns readable when the child ends; where pidfd_open fails it stays -1 and callers
  // must poll.
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  // Set afterwards because pidfd_open got no flags; this keeps the descriptor out of programs
  // started later.
  if (pidfd_ >= 0) fcntl(pidfd_, F_SETFD, FD_CLOEXEC);
  return true;
}

void Process::Reaped(int status) {
  ended_ = true;
  if (WIFEXITED(status)) {
    exit_code_ = WEXITSTATUS(status);
  } else {
    exit_code_ = -1;
    term_signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
}

bool Process::Poll() {
  if (!Started()) return false;
  if (ended_) return true;
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(pid_, &status, WNOHANG);
  } while (waited < 0 && errno == EINTR);
  if (waited == pid_) Reaped(status);
  else if (waited < 0) ended_ = true;  // reaped elsewhere: it is gone all the same
  return ended_;
}

void Process::Wait() {
  if (!Started() || ended_) return;
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(pid_, &status, 0);
  } while (waited < 0 && errno == EINTR);
  // Any other result, such as a child reaped elsewhere, is taken as the end.
  if (waited == pid_) Reaped(status);
  else ended_ = true;
}

bool Process::Signal(int signal) {
  // Polling first means a program already reaped, whose pid could be reused, is not signalled.
  if (!Started() || Poll()) return false;
  return (group_ ? kill(-pid_, signal) : kill(pid_, signal)) == 0;
}

void Process::Kill() {
  // SIGKILL cannot be caught, so Wait returns once the program dies; for a program already ended
  // both calls return at once.
  Signal(SIGKILL);
  Wait();
}

}  // namespace platform
