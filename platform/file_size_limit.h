// A full file system as the program sees it: a process whose file-size limit
// is reached gets a failed write (EFBIG) instead of being ended by a signal.
#pragma once

namespace platform {

// Makes writes past the file-size limit fail with EFBIG rather than end the
// process (SIGXFSZ ignored). Idempotent.
void ReportFileSizeLimitAsWriteError();

// Lowers the process's file-size limit to `bytes` (the stand-in for a full
// disk in tests); implies ReportFileSizeLimitAsWriteError. Answers 0 or the
// system error code.
int LimitFileSize(unsigned long long bytes);

}  // namespace platform
