/*
 * ReplaceFile writes the content to path plus ".new~", flushes and closes it, then renames it over
 * path, unlinking the temporary on any failure. ReadWholeFile appends 64 KiB reads until end of
 * file. Both answer 0 or an errno value.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// Loops because write may store fewer bytes than asked; an interrupted call is retried.
int WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    content.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// Keeps the old file's permission bits on the new one.
mode_t ModeFor(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  // A new file gets 0644; open still masks either mode with the umask.
  return 0644;
}

}  // namespace

int ReplaceFile(const std::string& path, std::string_view content) {
  std::string temp = path + ".new~";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, ModeFor(path));
  if (fd < 0) return errno;
  int error = WriteAll(fd, content);
  // The data must reach disk before the rename makes it visible under path.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp.c_str());
  return error;
}

int ReadWholeFile(const std::string& path, std::string& content) {
  // Cleared first, so on any failure the caller is left with an empty string.
  content.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return 0;
}

}  // namespace platform
