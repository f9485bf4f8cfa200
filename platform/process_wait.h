// Waiting a bounded while for a started program's end: the pidfd wakes the
// wait the moment the program ends; without one the wait sleeps in short
// steps and polls. Used by watches that tick every few hundred milliseconds
// on a worker thread yet want each end at once.
#pragma once

#include "platform/process_starter.h"

namespace platform {

// Waits up to `timeout_ms` for `process` to end. True once it has ended (it
// is then reaped); false when it still runs or was never started.
bool WaitForProcessEnd(Process& process, int timeout_ms);

}  // namespace platform
