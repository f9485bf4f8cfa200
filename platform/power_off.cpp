/*
 * Runs `systemctl poweroff` as a child process, waits for it, and counts exit code 0 as the system
 * taking the request.
 */
#include "platform/power_off.h"

#include <string>

#include "platform/process_starter.h"

namespace platform {

bool PowerOff() {
  ProcessSpec spec;
  spec.argv = {"systemctl", "poweroff"};
  Process process;
  std::string error;
  if (!process.Start(spec, error)) return false;
  process.Wait();
  return process.ExitCode() == 0;
}

}  // namespace platform
