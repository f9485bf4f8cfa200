// Running an outside program to completion and measuring the processor time
// it used (benchmarks compare our work with an outside tool's).
#pragma once

#include <string>
#include <vector>

namespace platform {

struct TimedRun {
  int exit_code = -1;      // the program's exit status; -1 if it did not exit normally
  double cpu_seconds = 0;  // user + system time of the program
};

// Starts argv[0] (searched on PATH when it has no "/") with the arguments
// argv[1..], never through a shell, and waits for it. Answers false, with the
// reason in `error`, when it cannot be started.
bool RunTimedProcess(const std::vector<std::string>& argv, TimedRun& run, std::string& error);

// Processor time (user + system) this process has used so far.
double ProcessCpuSeconds();

}  // namespace platform
