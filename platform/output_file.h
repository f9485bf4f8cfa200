// A file written from the start by one writer at a time (an MP3 file being
// produced), kept as a plain descriptor so that an interruption can close it.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates (or empties) the file. False on failure, with ErrorCode().
  bool Create(const std::string& path);
  // Writes all bytes; false (with ErrorCode()) on a short write.
  bool Write(const void* data, size_t size);
  // Writes all bytes at `offset` without moving the write position (a
  // header whose sizes are known only at the end).
  bool WriteAt(size_t offset, const void* data, size_t size);
  void Close();
  // Closes the file and deletes it.
  void CloseAndDelete();

  bool IsOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  int ErrorCode() const { return error_code_; }

 private:
  int fd_ = -1;
  int error_code_ = 0;
  std::string path_;
};

}  // namespace platform
