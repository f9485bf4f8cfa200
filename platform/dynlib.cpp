#include "platform/dynlib.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <utility>

namespace platform {

DynamicLibrary::~DynamicLibrary() { Close(); }

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      error_code_(other.error_code_),
      error_text_(std::move(other.error_text_)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, nullptr);
    error_code_ = other.error_code_;
    error_text_ = std::move(other.error_text_);
  }
  return *this;
}

bool DynamicLibrary::Open(const std::string& path) {
  Close();
  error_code_ = 0;
  error_text_.clear();
  // dlopen searches the library path for a bare name; the callers always mean
  // a file, so a name without "/" is taken relative to the current directory.
  std::string target = path.find('/') == std::string::npos ? "./" + path : path;
  handle_ = dlopen(target.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_) return true;
  const char* text = dlerror();
  error_text_ = text ? text : "unknown error";
  struct stat st;
  // dlopen gives no error number; the file's own state gives the closest one.
  if (stat(target.c_str(), &st) != 0)
    error_code_ = errno ? errno : ENOENT;
  else
    error_code_ = ENOEXEC;
  return false;
}

void DynamicLibrary::Close() {
  if (handle_) dlclose(handle_);
  handle_ = nullptr;
}

void* DynamicLibrary::Symbol(const std::string& name) {
  if (!handle_) return nullptr;
  dlerror();
  void* sym = dlsym(handle_, name.c_str());
  if (!sym) {
    const char* text = dlerror();
    error_text_ = text ? text : "symbol not found";
  }
  return sym;
}

}  // namespace platform
