#include "speech/config/debug_log.h"

#include <ctime>
#include <new>

#include "platform/thread_id.h"

namespace vox {

DebugLog::~DebugLog() { Close(); }

bool DebugLog::Open(const std::string& path) {
  Close();
  std::lock_guard<std::mutex> guard(lock_);
  // "r+" fails on a missing file, so the log is never created here.
  file_ = std::fopen(path.c_str(), "r+");
  if (file_ == nullptr) return false;
  std::fprintf(file_, "%s\n", kLogStartLine);
  on_.store(true, std::memory_order_release);
  return true;
}

void DebugLog::Close() {
  std::lock_guard<std::mutex> guard(lock_);
  if (file_ == nullptr) return;
  on_.store(false, std::memory_order_release);
  std::fprintf(file_, "%s\n", kLogEndLine);
  std::fclose(file_);
  file_ = nullptr;
}

void DebugLog::Write(const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteV(format, args);
  va_end(args);
}

void DebugLog::WriteV(const char* format, va_list args) {
  if (!IsOn()) return;
  std::lock_guard<std::mutex> guard(lock_);
  if (file_ == nullptr) return;
  std::fprintf(file_, "%u %lu ", static_cast<unsigned>(std::clock()),
               platform::CurrentThreadId());
  if (format == nullptr)
    std::fputs("NULL FORMAT STRING", file_);
  else
    std::vfprintf(file_, format, args);
  std::fputc('\n', file_);
}

DebugLog& ProcessLog() {
  // Never destroyed: the library's unload step still writes to it after the
  // static objects are gone. Kept in static storage, so nothing is left
  // behind in the heap when the library is unloaded.
  alignas(DebugLog) static unsigned char storage[sizeof(DebugLog)];
  static DebugLog* const log = new (storage) DebugLog;
  return *log;
}

void Trace(const char* format, ...) {
  DebugLog& log = ProcessLog();
  if (!log.IsOn()) return;
  va_list args;
  va_start(args, format);
  log.WriteV(format, args);
  va_end(args);
}

}  // namespace vox
