#include "platform/program_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

class ProgramFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("pf_test_" + std::to_string(getpid()));
    fs::create_directories(root_);
    unsetenv("PF_TEST_HOME");
  }
  void TearDown() override {
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }
  fs::path root_;
};

TEST_F(ProgramFolderTest, EnvironmentOverrideWins) {
  setenv("PF_TEST_HOME", (root_ / "over").c_str(), 1);
  EXPECT_EQ(ProgramFolderFor("/usr/bin/x", "PF_TEST_HOME", "app"), (root_ / "over").string() + "/");
  unsetenv("PF_TEST_HOME");
}

TEST_F(ProgramFolderTest, WritableExecutableFolderIsUsed) {
  fs::create_directories(root_ / "bin");
  EXPECT_EQ(ProgramFolderFor((root_ / "bin/app").string(), "PF_TEST_HOME", "app"),
            (root_ / "bin").string() + "/");
}

TEST_F(ProgramFolderTest, ReadOnlyInstallFallsBackToUserDataFilledOnce) {
  if (geteuid() == 0) GTEST_SKIP() << "root can write everywhere";
  fs::create_directories(root_ / "prefix/bin");
  fs::create_directories(root_ / "prefix/share/app/demos");
  std::ofstream(root_ / "prefix/share/app/demos/demo.txt") << "hola";
  fs::permissions(root_ / "prefix/bin", fs::perms::owner_write, fs::perm_options::remove);
  setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  std::string folder = ProgramFolderFor((root_ / "prefix/bin/app").string(), "", "app");
  EXPECT_EQ(folder, (root_ / "data/app").string() + "/");
  EXPECT_TRUE(fs::exists(root_ / "data/app/demos/demo.txt"));
  fs::permissions(root_ / "prefix/bin", fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
}  // namespace platform
