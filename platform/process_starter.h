// The program's one way of starting outside programs (pdftotext, the office
// suite, lame, unzip, the converter ...): an argument vector, never a shell.
// A started program runs beside us; the caller polls it from a timer, or
// watches `EndDescriptor()` (readable once the program has ended) to learn
// of its end at once, then calls Poll().
//
// What it does not know: which program it starts, what its output means,
// or how the window waits. Not thread-safe: one owner thread per process.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {

struct ProcessSpec {
  std::vector<std::string> argv;  // argv[0] is searched on PATH when it has no '/'
  std::string working_folder;     // empty: ours
  // Variables set (or replaced) for the program on top of our environment.
  std::vector<std::pair<std::string, std::string>> environment;
  std::string stdin_path = "/dev/null";
  std::string stdout_path;  // empty: /dev/null; otherwise created or truncated
  std::string stderr_path;  // empty: /dev/null; may equal stdout_path (shared)
  bool own_process_group = false;  // signals then reach the program's children too
};

class Process {
 public:
  Process() = default;
  ~Process();  // a program still running is left running (it is not ours to kill)
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Starts the program. False, with the reason in `error`, when it cannot
  // be started (missing, not executable, an output file not creatable).
  bool Start(const ProcessSpec& spec, std::string& error);

  bool Started() const { return pid_ > 0; }
  // True once the program has ended (reaped here); never blocks.
  bool Poll();
  // Blocks until the program ends.
  void Wait();
  bool Running() { return Started() && !Poll(); }

  // After the end: the exit status, or -1 when a signal ended it.
  int ExitCode() const { return exit_code_; }
  int TermSignal() const { return term_signal_; }

  // Sends `signal` (to the group when own_process_group); false when the
  // program has already ended.
  bool Signal(int signal);
  // SIGKILL, then waits for the end.
  void Kill();

  // A descriptor that becomes readable when the program ends (a pidfd);
  // -1 when the kernel offers none, and then polling is the only way.
  int EndDescriptor() const { return pidfd_; }
  pid_t Pid() const { return pid_; }

 private:
  void Reset();
  void Reaped(int status);

  pid_t pid_ = -1;
  int pidfd_ = -1;
  bool ended_ = false;
  bool group_ = false;
  int exit_code_ = -1;
  int term_signal_ = 0;
};

}  // namespace platform
