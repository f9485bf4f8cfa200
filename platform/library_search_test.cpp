/*
 * Tests the library folder list, the recursive file search and the program search against files
 * made in a temporary folder that is private to the process. The fixture wipes that folder before
 * and after each test.
 */
#include "platform/library_search.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/program_search.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps concurrent test runs from sharing files.
    dir_ = fs::temp_directory_path() / ("library_search_test_" + std::to_string(getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override {
    // Unsetting the variable here also clears it when a test stops at a failed assertion, so the
    // value cannot leak into later tests.
    unsetenv("ORBALINE_LIBRARY_PATH");
    fs::remove_all(dir_);
  }
  // By default a file gets owner-read permission only, so it is not executable unless `perms` says
  // so.
  std::string Touch(const std::string& relative, fs::perms perms = fs::perms::owner_read) {
    fs::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative) << "x";
    fs::permissions(dir_ / relative, perms);
    return (dir_ / relative).string();
  }
  fs::path dir_;
};

TEST_F(SearchTest, LibraryFoldersFromTheVariable) {
  setenv("ORBALINE_LIBRARY_PATH", ":/opt/a::/usr/b:", 1);
  EXPECT_EQ(LibraryFolders(), (std::vector<std::string>{"/opt/a", "/usr/b"}));
  setenv("ORBALINE_LIBRARY_PATH", "", 1);
  EXPECT_TRUE(LibraryFolders().empty());
  unsetenv("ORBALINE_LIBRARY_PATH");
  EXPECT_EQ(LibraryFolders(), (std::vector<std::string>{"/usr/local/lib", "/usr/lib", "/opt"}));
}

TEST_F(SearchTest, FindsEveryCopyBelowInFolderOrder) {
  const std::string deep = Touch("b/x/y/LibVox.so");
  const std::string first = Touch("a/libvox.so");
  const std::string second = Touch("b/libvox.so");
  Touch("a/libvox.so.1");
  fs::create_directories(dir_ / "a/libvox.so.d");
  const std::vector<std::string> found =
      FindFilesBelow({(dir_ / "b").string(), (dir_ / "a").string(), (dir_ / "none").string()}, "libvox.so");
  // Folder b is walked first; its own libvox.so comes before the deeper LibVox.so, which matches
  // despite case. Then a/libvox.so follows. libvox.so.1, the folder libvox.so.d and the missing
  // folder "none" add nothing.
  EXPECT_EQ(found, (std::vector<std::string>{second, deep, first}));
}

TEST_F(SearchTest, ProgramsOnTheSearchPath) {
  const fs::perms exec = fs::perms::owner_read | fs::perms::owner_exec;
  Touch("one/lame");  // not executable
  const std::string lame = Touch("two/lame", exec);
  fs::create_directories(dir_ / "three/unzip");  // a folder, not a program
  const std::string path = (dir_ / "one").string() + ":" + (dir_ / "three").string() + ":" +
                           (dir_ / "two").string();
  // one/lame is skipped because it is not executable, and three has no lame, so two/lame is the
  // answer.
  EXPECT_EQ(FindProgramInPath("lame", path), lame);
  EXPECT_EQ(FindProgramInPath("unzip", path), "");
  // A name that is already a path is returned as is, even with an empty search path.
  EXPECT_EQ(FindProgramInPath(lame, ""), lame);
  EXPECT_EQ(FindProgramInPath("", path), "");
}

}  // namespace
}  // namespace platform
