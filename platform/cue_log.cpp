#include "platform/cue_log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace platform {

void AppendCueLog(std::string_view line) {
  const char* path = std::getenv("ORBALINE_CUE_LOG");
  if (path == nullptr || *path == '\0') return;
  // One line per call, whole, even when two threads log at once.
  static std::mutex lock;
  const std::scoped_lock hold(lock);
  std::FILE* file = std::fopen(path, "ab");
  if (file == nullptr) return;
  std::string text(line);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

}  // namespace platform
