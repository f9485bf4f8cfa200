/*
 * Reads a whole regular file into a string as raw bytes; anything else, or a file that fails to
 * open or read, yields nothing.
 */
#include "speech/config/file_bytes.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <filesystem>

namespace vox {

std::optional<std::string> ReadFileBytes(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A read error, unlike the plain end of the file, discards the bytes read so far.
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace vox
