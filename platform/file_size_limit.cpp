/*
 * Makes reaching RLIMIT_FSIZE a failed write by ignoring SIGXFSZ once per process, and can lower
 * the soft limit for tests.
 */
#include "platform/file_size_limit.h"

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <mutex>

namespace platform {

void ReportFileSizeLimitAsWriteError() {
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

int LimitFileSize(unsigned long long bytes) {
  ReportFileSizeLimitAsWriteError();
  struct rlimit limit;
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return errno;
  // Only the soft limit changes and the hard limit from getrlimit is kept, so setrlimit fails when
  // `bytes` exceeds it.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? 0 : errno;
}

}  // namespace platform
