// Shared libraries loaded by path at run time.
#pragma once

#include <string>

namespace platform {

class DynamicLibrary {
 public:
  DynamicLibrary() = default;
  ~DynamicLibrary();
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;
  DynamicLibrary(DynamicLibrary&& other) noexcept;
  DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;

  // Loads the library at `path`. On failure answers false and keeps the
  // system's error code (errno-style, never 0) and text.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return handle_ != nullptr; }

  // Address of an exported symbol, or nullptr (the error text is kept).
  void* Symbol(const std::string& name);

  int ErrorCode() const { return error_code_; }
  const std::string& ErrorText() const { return error_text_; }

 private:
  void* handle_ = nullptr;
  int error_code_ = 0;
  std::string error_text_;
};

}  // namespace platform
