/*
 * Verifies in a child process that a write crossing a lowered file-size limit fails with EFBIG
 * instead of ending the process.
 */
#include "platform/file_size_limit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

namespace {

// In a child process: the limit would otherwise stay for the whole suite.
TEST(FileSizeLimit, WritePastTheLimitFailsInsteadOfEndingTheProcess) {
  // A random suffix keeps this file apart from those of other runs.
  auto path = std::filesystem::temp_directory_path() /
              ("file_size_limit_" + std::to_string(std::random_device{}()));
  // The stream is unbuffered, so each fwrite reaches the kernel at once. The first 3000 bytes fit
  // under 4096, and the second 3000 cross the limit, so that fwrite comes up short with EFBIG.
  EXPECT_EXIT(
      {
        if (platform::LimitFileSize(4096) != 0) std::exit(1);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) std::exit(2);
        std::setvbuf(f, nullptr, _IONBF, 0);
        char block[3000] = {};
        if (std::fwrite(block, 1, sizeof block, f) != sizeof block) std::exit(3);
        errno = 0;
        bool failed = std::fwrite(block, 1, sizeof block, f) != sizeof block;
        bool efbig = errno == EFBIG;
        std::fclose(f);
        std::filesystem::remove(path);
        std::exit(failed && efbig ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
