#include "platform/program_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

// An installed copy (its resource tree beside bin/) uses the per-user folder,
// filled once, whether or not its bin folder can be written: root can write
// everywhere, and a read-only prefix must stay untouched for root too.
TEST_F(ProgramFolderTest, InstalledCopyUsesUserDataFilledOnce) {
  for (bool writable : {false, true}) {
    SCOPED_TRACE(writable ? "writable bin" : "read-only bin");
    fs::path prefix = root_ / (writable ? "rw" : "ro");
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/app/demos");
    std::ofstream(prefix / "share/app/demos/demo.txt") << "hola";
    if (!writable) fs::permissions(prefix / "bin", fs::perms::all, fs::perm_options::remove);
    fs::path data = root_ / (writable ? "data-rw" : "data-ro");
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    std::string folder = ProgramFolderFor((prefix / "bin/app").string(), "", "app");
    EXPECT_EQ(folder, (data / "app").string() + "/");
    EXPECT_TRUE(fs::exists(data / "app/demos/demo.txt"));
    EXPECT_FALSE(fs::exists(prefix / "bin/demos"));
    // A second start keeps what the user changed.
    std::ofstream(data / "app/demos/demo.txt") << "mío";
    ProgramFolderFor((prefix / "bin/app").string(), "", "app");
    std::ifstream in(data / "app/demos/demo.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "mío");
    fs::permissions(prefix / "bin", fs::perms::owner_all, fs::perm_options::add);
  }
  unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace platform
