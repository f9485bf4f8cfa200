/*
 * Copies one file into a new name, either by creating the target exclusively or by writing a
 * temporary and renaming it over the target. Content goes through copy_file_range, which falls
 * back to a read/write loop when the kernel cannot copy between the two descriptors. An optional
 * atomic flag is checked between chunks. Both entry points open and fstat the source first. On any
 * failure they unlink the output they created. The first error found wins over a later close
 * error.
 */
#include "platform/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/file_size_limit.h"
#include "platform/paths.h"

namespace platform {
namespace {

// Owns one descriptor and closes it on destruction, unless Close has already run and set it to -1.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now, answering the error a late write failure shows at close.
  int Close() {
    const int result = close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// A null flag means the copy cannot be stopped.
bool Stopped(const std::atomic<bool>* stop) { return stop != nullptr && stop->load(); }

int CopyByReadWrite(int in, int out, const std::atomic<bool>* stop) {
  constexpr size_t kBufferSize = 256 * 1024;
  const std::unique_ptr<char[]> buffer(new char[kBufferSize]);
  for (;;) {
    if (Stopped(stop)) return ECANCELED;
    const ssize_t got = read(in, buffer.get(), kBufferSize);
    if (got < 0) {
      // A signal interrupting read or write retries the same call. A short write advances by the
      // bytes written and writes the rest.
      if (errno == EINTR) continue;
      return errno;
    }
    // Zero bytes read is end of file, so the copy is complete.
    if (got == 0) return 0;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(out, buffer.get() + done, got - done);
      if (put < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      done += put;
    }
  }
}

// The kernel copies between the files where it can (no trip through user
// memory, extents shared on file systems that support it). A copy that can
// be stopped goes in chunks, looking at the flag between them.
int CopyContent(int in, int out, off_t size, const std::atomic<bool>* stop = nullptr) {
  constexpr off_t kStopChunk = 32 * 1024 * 1024;
  off_t left = size;
  while (left > 0) {
    if (Stopped(stop)) return ECANCELED;
    // Without a flag the whole size goes in one call. With a flag, 70 MiB goes as 32, 32 and then
    // 6 MiB, and the flag is checked before each chunk.
    const off_t chunk = stop != nullptr && left > kStopChunk ? kStopChunk : left;
    const ssize_t n = copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(chunk), 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      // These errors mean the kernel cannot copy between these descriptors. With null offsets
      // copy_file_range has advanced both file positions by the chunks already done, so the
      // read/write loop carries on from there.
      if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)
        return CopyByReadWrite(in, out, stop);
      return errno;
    }
    if (n == 0) return 0;  // the file shrank meanwhile
    left -= n;
  }
  return 0;
}

// Permission bits and times of the source; best effort, as a stick's file
// system may keep neither.
void CopyMetadata(int out, const struct stat& st) {
  (void)fchmod(out, st.st_mode & 07777);
  const timespec times[2] = {st.st_atim, st.st_mtim};
  (void)futimens(out, times);
}

void ReportLimitAsError() {
  // The static initializer runs once per process, so SIGXFSZ is ignored before the first write of
  // any copy.
  static const bool reported = (ReportFileSizeLimitAsWriteError(), true);
  (void)reported;
}

}  // namespace

int CopyFileNew(const std::string& from, const std::string& to) {
  ReportLimitAsError();
  Fd in(open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return errno;
  struct stat st;
  if (fstat(in.get(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  // O_EXCL makes an existing target fail with EEXIST instead of being overwritten. Mode 0600 holds
  // until CopyMetadata applies the source's bits.
  Fd out(open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (out.get() < 0) return errno;
  int error = CopyContent(in.get(), out.get(), st.st_size);
  if (error == 0) CopyMetadata(out.get(), st);
  const int close_error = out.Close();
  if (error == 0) error = close_error;
  // Only the file this call created is removed, because an EEXIST failure has already returned
  // above.
  if (error != 0) unlink(to.c_str());
  return error;
}

int CopyFileReplacing(const std::string& from, const std::string& to, const std::atomic<bool>* stop) {
  ReportLimitAsError();

  Fd in(open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return errno;
  struct stat st;
  if (fstat(in.get(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;

  // The temporary is named from the target's folder so the final rename stays within one volume.
  // mkostemp replaces XXXXXX with a unique suffix.
  std::string temp = DirectoryOf(to) + ".orbcopy-XXXXXX";
  // An empty folder part becomes "./", so the template names the current directory.
  if (DirectoryOf(to).empty()) temp = "./" + temp;
  Fd out(mkostemp(temp.data(), O_CLOEXEC));
  if (out.get() < 0) return errno;

  struct stat old;
  // Only a target that already exists needs the new bytes on disk before the rename discards the
  // old ones, so only then is fsync paid.
  const bool replacing = lstat(to.c_str(), &old) == 0;
  int error = CopyContent(in.get(), out.get(), st.st_size, stop);
  // A flag raised after the last chunk still cancels, so a stopped copy never replaces the target.
  if (error == 0 && Stopped(stop)) error = ECANCELED;
  if (error == 0) {
    CopyMetadata(out.get(), st);
    if (replacing && fsync(out.get()) != 0) error = errno;
  }
  const int close_error = out.Close();
  if (error == 0) error = close_error;
  // The rename happens only after a clean close, so the target is either untouched or complete.
  if (error == 0 && rename(temp.c_str(), to.c_str()) != 0) error = errno;
  if (error != 0) unlink(temp.c_str());
  return error;
}

}  // namespace platform
