/*
 * Exercises both copy functions in a per-process scratch folder that SetUp empties and TearDown
 * removes. The tests check content, mode and time, that failures and cancellation keep the old
 * target, and that no temporary file is left.
 */
#include "platform/file_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/file_size_limit.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class FileCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs that happen at the same time apart.
    dir_ = fs::temp_directory_path() / ("file_copy_test_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& content) {
    std::ofstream(dir_ / name, std::ios::binary) << content;
    return (dir_ / name).string();
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The entry count shows whether a temporary file was left in the folder.
  size_t EntryCount() { return std::distance(fs::directory_iterator(dir_), fs::directory_iterator()); }

  fs::path dir_;
};

TEST_F(FileCopyTest, CopiesBytesModeAndTimeIntoNewOrReplacedFile) {
  const std::string content(300000, 'x');
  const std::string from = Write("a.mp3", content);
  chmod(from.c_str(), 0640);
  // Moving the time 48 hours back makes a copy that simply took the current time fail the check.
  const auto when = fs::last_write_time(from) - std::chrono::hours(48);
  fs::last_write_time(from, when);

  ASSERT_EQ(CopyFileReplacing(from, (dir_ / "new.mp3").string()), 0);
  Write("old.mp3", "old content");
  ASSERT_EQ(CopyFileReplacing(from, (dir_ / "old.mp3").string()), 0);

  for (const char* name : {"new.mp3", "old.mp3"}) {
    EXPECT_EQ(Read(name), content) << name;
    EXPECT_EQ(fs::status(dir_ / name).permissions() & fs::perms::all, fs::perms(0640)) << name;
    EXPECT_EQ(fs::last_write_time(dir_ / name), when) << name;
  }
  // The three entries are the source, new.mp3 and old.mp3.
  EXPECT_EQ(EntryCount(), 3u);  // no temporary file left
}

TEST_F(FileCopyTest, FailureLeavesTargetAsItWas) {
  EXPECT_EQ(CopyFileReplacing((dir_ / "missing").string(), Write("t.txt", "keep")), ENOENT);
  EXPECT_EQ(Read("t.txt"), "keep");
  // A folder as the source fails with EISDIR after fstat, before any temporary file is made.
  EXPECT_EQ(CopyFileReplacing(dir_.string(), (dir_ / "t.txt").string()), EISDIR);
  EXPECT_EQ(Read("t.txt"), "keep");
  // Only t.txt remains, because neither failed copy created anything.
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(FileCopyTest, StoppedCopyLeavesTargetAsItWas) {
  const std::string from = Write("big.mp3", std::string(1 << 20, 'b'));
  const std::string to = Write("target.mp3", "the old book");
  std::atomic<bool> stop{false};
  ASSERT_EQ(CopyFileReplacing(from, to, &stop), 0);  // a flag never raised changes nothing
  EXPECT_EQ(Read("target.mp3"), std::string(1 << 20, 'b'));
  Write("target.mp3", "the old book");
  // With the flag raised beforehand, CopyContent returns ECANCELED before the first chunk.
  stop = true;
  EXPECT_EQ(CopyFileReplacing(from, to, &stop), ECANCELED);
  EXPECT_EQ(Read("target.mp3"), "the old book");
  // The two entries are big.mp3 and the untouched target.
  EXPECT_EQ(EntryCount(), 2u);
}

// A full disk: in a child process, since the limit would stay for the suite.
TEST_F(FileCopyTest, FullDiskKeepsOldTargetWholeAndLeavesNoHalfFile) {
  const std::string from = Write("big.mp3", std::string(64 * 1024, 'b'));
  const std::string to = Write("target.mp3", "the old book");
  // The 16 KiB limit is below the 64 KiB source, so a write inside the copy fails with EFBIG and
  // the temporary is removed. Exit codes 1 and 2 tell a failed setup apart from a wrong result.
  EXPECT_EXIT(
      {
        if (LimitFileSize(16 * 1024) != 0) std::exit(1);
        const int error = CopyFileReplacing(from, to);
        std::exit(error == EFBIG && Read("target.mp3") == "the old book" && EntryCount() == 2 ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform
