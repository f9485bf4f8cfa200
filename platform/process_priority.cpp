#include "platform/process_priority.h"

#include <sys/resource.h>

#include <cerrno>

namespace platform {

// Nice values are per thread on Linux and inherited by new threads, so this
// runs before the converter starts its encoder thread and the speech
// library its workers.
int LowerToIdlePriority() {
  if (setpriority(PRIO_PROCESS, 0, 19) != 0) return errno;
  return 0;
}

int CurrentNiceValue() {
  errno = 0;
  return getpriority(PRIO_PROCESS, 0);
}

}  // namespace platform
