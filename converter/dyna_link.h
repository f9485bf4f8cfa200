// Late binding of a shared library: loaded by path on the first call into
// it, each entry point looked up on its own first call and then called
// through a cached pointer. Safe to use from several threads.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "converter/error.h"
#include "platform/dynlib.h"

namespace converter {

class EDLLoadLibError : public ConverterError {
 public:
  // "Impossibile caricare la libreria <path>, errore codice <code>"
  EDLLoadLibError(const std::string& path, int code);
};

class EDLGetProcError : public ConverterError {
 public:
  // "Impossibile trovare la funzione <name> nella DLL <path>"
  EDLGetProcError(const std::string& name, const std::string& path);
};

class DynaLink {
 public:
  explicit DynaLink(std::string path) : path_(std::move(path)) {}
  DynaLink(const DynaLink&) = delete;
  DynaLink& operator=(const DynaLink&) = delete;

  const std::string& path() const { return path_; }

  // The address of `name`, loading the library first if needed. Throws
  // EDLLoadLibError or EDLGetProcError.
  void* Get(const std::string& name);

 private:
  std::string path_;
  std::mutex mutex_;
  platform::DynamicLibrary library_;
};

// One bound entry point of type Fn (a function pointer type).
template <typename Fn>
class BoundFunction {
 public:
  BoundFunction(DynaLink& library, const char* name) : library_(library), name_(name) {}

  Fn get() {
    Fn fn = cached_.load(std::memory_order_acquire);
    if (!fn) {
      fn = reinterpret_cast<Fn>(library_.Get(name_));
      cached_.store(fn, std::memory_order_release);
    }
    return fn;
  }

  template <typename... Args>
  auto operator()(Args... args) {
    return get()(args...);
  }

 private:
  DynaLink& library_;
  const char* name_;
  std::atomic<Fn> cached_{nullptr};
};

}  // namespace converter
