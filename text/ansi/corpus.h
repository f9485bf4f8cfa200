// The shared corpus of real documents, for the converters' tests: absent on
// some machines, so each test that needs it skips, saying so.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace text::ansi {

inline std::filesystem::path CorpusPath(const std::string& relative) {
  return std::filesystem::path(ORB_SHARED_DIR) / "corpus" / relative;
}

// The file's bytes, or nothing when the corpus does not hold it.
inline std::optional<std::string> ReadCorpus(const std::string& relative) {
  std::ifstream in(CorpusPath(relative), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace text::ansi

#define ORB_CORPUS_OR_SKIP(var, relative)                                   \
  const auto var##_bytes = ::text::ansi::ReadCorpus(relative);              \
  if (!var##_bytes) GTEST_SKIP() << "corpus file absent: " << (relative);   \
  const std::string& var = *var##_bytes
