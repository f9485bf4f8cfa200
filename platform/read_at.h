// Reading parts of a file at given offsets, for parsers that look at a
// file's head and then jump through it (sound frames) instead of reading it
// whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The size of a regular file; nullopt when `path` names none.
std::optional<uint64_t> RegularFileSize(const std::string& path);

class ReadAtFile {
 public:
  ReadAtFile() = default;
  ~ReadAtFile();
  ReadAtFile(const ReadAtFile&) = delete;
  ReadAtFile& operator=(const ReadAtFile&) = delete;

  // Opens a regular file for reading; answers 0 or the system error code.
  int Open(const std::string& path);
  uint64_t Size() const { return size_; }
  // Copies up to `n` bytes from `offset`; answers how many (0 at the end or
  // on a read error).
  size_t ReadAt(uint64_t offset, void* out, size_t n) const;

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

}  // namespace platform
