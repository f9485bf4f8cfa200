/*
 * Wraps a read-only descriptor of one regular file. Open checks the file and records its size at
 * that moment, and ReadAt then reads at any offset with pread, which keeps no shared file
 * position.
 */
#include "platform/read_at.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

std::optional<uint64_t> RegularFileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

ReadAtFile::~ReadAtFile() {
  if (fd_ >= 0) close(fd_);
}

int ReadAtFile::Open(const std::string& path) {
  if (fd_ >= 0) close(fd_);
  fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return errno;
  struct stat st {};
  int error = 0;
  // The error is taken from errno before close runs, because close can overwrite errno.
  if (fstat(fd_, &st) != 0) {
    error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  }
  if (error != 0) {
    close(fd_);
    fd_ = -1;
    return error;
  }
  size_ = static_cast<uint64_t>(st.st_size);
  return 0;
}

size_t ReadAtFile::ReadAt(uint64_t offset, void* out, size_t n) const {
  if (fd_ < 0) return 0;
  size_t done = 0;
  while (done < n) {
    // pread may return fewer bytes than asked. The loop keeps reading until it has n bytes,
    // reaches end of file (0) or gets an error other than EINTR.
    const ssize_t got = pread(fd_, static_cast<char*>(out) + done, n - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

}  // namespace platform
