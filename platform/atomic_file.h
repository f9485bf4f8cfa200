// Replacing a file safely: the new content goes to a new file beside it,
// flushed to disk, then renamed over the old one. A crash at any moment
// leaves either the old or the new file whole, never a cut one.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Answers 0 on success, else the system's error code (errno); the old file
// is then untouched and no temporary file is left behind.
int ReplaceFile(const std::string& path, std::string_view content);

// The whole content of a file. Answers 0 on success, else the errno.
int ReadWholeFile(const std::string& path, std::string& content);

}  // namespace platform
