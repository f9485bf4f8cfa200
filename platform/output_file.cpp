/*
 * Wraps a POSIX file descriptor that writes a new file. It keeps the path so CloseAndDelete can
 * remove the file, and records the last errno in error_code_. Create truncates any existing file.
 * Write goes at the current offset; WriteAt writes at a given offset and leaves that offset
 * unchanged.
 */
#include "platform/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

OutputFile::~OutputFile() { Close(); }

bool OutputFile::Create(const std::string& path) {
  Close();
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_code_ = errno;
    return false;
  }
  path_ = path;
  error_code_ = 0;
  return true;
}

bool OutputFile::Write(const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd_, p, size);
    // A write cut short by a signal is retried; partial writes continue from where they stopped.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes has no errno and is reported as ENOSPC.
      error_code_ = n < 0 ? errno : ENOSPC;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool OutputFile::WriteAt(size_t offset, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = pwrite(fd_, p, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_code_ = n < 0 ? errno : ENOSPC;
      return false;
    }
    p += n;
    offset += static_cast<size_t>(n);
    size -= static_cast<size_t>(n);
  }
  return true;
}

void OutputFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

void OutputFile::CloseAndDelete() {
  const bool was_open = fd_ >= 0;
  Close();
  // The file is unlinked only if one was open, so calling this twice does not remove it a second
  // time.
  if (was_open) unlink(path_.c_str());
}

}  // namespace platform
