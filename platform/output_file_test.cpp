/*
 * Exercises OutputFile on real files in a temporary folder named after the process id, so parallel
 * test runs do not collide, and removes that folder at the end.
 */
#include "platform/output_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(OutputFileTest, CreateReplacesWritesAndDeletes) {
  const fs::path dir = fs::temp_directory_path() / ("output_file_test_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "001.mp3").string();
  // Longer than what is written next, so reading back exactly "new" shows that Create truncated
  // the file instead of overwriting its start.
  std::ofstream(path) << "old content that is longer";
  {
    OutputFile file;
    ASSERT_TRUE(file.Create(path));
    ASSERT_TRUE(file.Write("new", 3));
  }
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "new");

  OutputFile file;
  ASSERT_TRUE(file.Create(path));
  file.CloseAndDelete();
  EXPECT_FALSE(fs::exists(path));

  // The parent folder does not exist, so the open fails and ENOENT is kept.
  EXPECT_FALSE(file.Create((dir / "missing" / "x.mp3").string()));
  EXPECT_EQ(file.ErrorCode(), ENOENT);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace platform
