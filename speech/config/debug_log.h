// The speech library's trace: the file vox.dbg, written only when it already
// exists. Every line carries the processor clock count and the writing
// thread's id; lines from all threads are serialised by the log lock.
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace vox {

inline constexpr char kDebugLogFileName[] = "vox.dbg";
inline constexpr char kLogStartLine[] = "---------------- START ------------------";
inline constexpr char kLogEndLine[] = "----------------  END  ------------------";

class DebugLog {
 public:
  DebugLog() = default;
  ~DebugLog();
  DebugLog(const DebugLog&) = delete;
  DebugLog& operator=(const DebugLog&) = delete;

  // Opens an existing file for update, at its start, without truncating it,
  // and writes the start line. A missing file is never created: logging then
  // stays off.
  bool Open(const std::string& path);
  // Writes the end line and closes the file.
  void Close();
  bool IsOn() const { return on_.load(std::memory_order_acquire); }

  // One line: "<clock> <thread id> " and the formatted message; a null
  // format writes "NULL FORMAT STRING".
  void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void WriteV(const char* format, va_list args);

 private:
  std::mutex lock_;
  std::FILE* file_ = nullptr;
  std::atomic<bool> on_{false};
};

// The log of this process, open while the library is loaded.
DebugLog& ProcessLog();

// A trace line in the process's log (nothing when logging is off).
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A handle or buffer address as "%p" takes it in a trace line.
inline void* TracedPointer(const void* p) { return const_cast<void*>(p); }

}  // namespace vox
