/*
 * Each test works in a fresh folder under the system temporary directory, named by process id and
 * test name and removed afterwards. The checks cover a replace that keeps bytes, mode and folder
 * contents, and the errno answers when a path or rename fails.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("atomic_file_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(AtomicFileTest, ReplacesContentKeepsModeAndLeavesNoTemporary) {
  std::string path = (dir_ / "f.txt").string();
  ASSERT_EQ(platform::ReplaceFile(path, "old"), 0);
  ::chmod(path.c_str(), 0600);
  // The length keeps the embedded NUL, so the content is compared as raw bytes.
  ASSERT_EQ(platform::ReplaceFile(path, std::string("new\0bytes", 9)), 0);
  std::string content;
  ASSERT_EQ(platform::ReadWholeFile(path, content), 0);
  EXPECT_EQ(content, std::string("new\0bytes", 9));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Only f.txt remains, so no .new~ file was left.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, FailureReportsErrnoAndKeepsNothing) {
  EXPECT_EQ(platform::ReplaceFile((dir_ / "missing" / "f.txt").string(), "x"), ENOENT);
  std::string content = "stale";
  EXPECT_EQ(platform::ReadWholeFile((dir_ / "none").string(), content), ENOENT);
  EXPECT_EQ(content, "");
  EXPECT_EQ(platform::ReadWholeFile(dir_.string(), content), EISDIR);
  // A folder in the way of the rename: the temporary file must not remain.
  fs::create_directories(dir_ / "busy");
  fs::create_directories(dir_ / "busy" / "inner");
  // The temporary is written, but renaming a file over a folder fails.
  EXPECT_NE(platform::ReplaceFile((dir_ / "busy").string(), "x"), 0);
  EXPECT_FALSE(fs::exists(dir_ / "busy.new~"));
}

}  // namespace
