/*
 * Tests PrepararCarpeta against a mount table written by the test itself. The ORBALINE_MOUNTINFO
 * variable names that table, and ORBALINE_SYSFS names a path the test never creates.
 */
#include "text/folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/attributes.h"

namespace text {
namespace {

namespace fs = std::filesystem;

// Folders of the test under a fixed volume, with network, CD and RAM volumes
// mounted inside it by a mount table of the test's own.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("folder_test_" + std::to_string(getpid()));
    // Clears anything left over from an earlier run that had the same process id.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const std::string d = dir_.string();
    // Only the table lists these volumes: an ext4 root that counts as fixed, plus nfs4, iso9660
    // and tmpfs mounts under the test folder.
    std::ofstream(dir_ / "mountinfo") << "1 0 254:1 / / rw - ext4 /dev/vda1 rw\n"
                                      << "2 1 0:50 / " << d << "/red rw - nfs4 nas:/libros rw\n"
                                      << "3 1 11:0 / " << d << "/cd ro - iso9660 /dev/sr0 ro\n"
                                      << "4 1 0:30 / " << d << "/ram rw - tmpfs tmpfs rw\n";
    // The final 1 overwrites any value already set.
    setenv("ORBALINE_MOUNTINFO", (dir_ / "mountinfo").c_str(), 1);
    setenv("ORBALINE_SYSFS", (dir_ / "no-sysfs").c_str(), 1);
  }
  void TearDown() override {
    // Unsetting both variables lets later tests see the real mount table.
    unsetenv("ORBALINE_MOUNTINFO");
    unsetenv("ORBALINE_SYSFS");
    fs::remove_all(dir_);
  }
  std::string At(const std::string& name) { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(FolderTest, CreatesTheWholeChain) {
  EXPECT_TRUE(PrepararCarpeta(At("Temp/Libros/uno")));
  EXPECT_TRUE(fs::is_directory(At("Temp/Libros/uno")));
  // A trailing slash still names the folder that now exists.
  EXPECT_TRUE(PrepararCarpeta(At("Temp/Libros/uno/")));  // already there
}

TEST_F(FolderTest, ExistingFolderBecomesPlain) {
  fs::create_directories(At("Libros"));
  ASSERT_TRUE(platform::SetAttributes(At("Libros"), platform::kAttrReadOnly | platform::kAttrHidden));
  EXPECT_TRUE(PrepararCarpeta(At("Libros")));
  // Read-only and hidden are gone, and only the directory bit is left.
  EXPECT_EQ(platform::GetAttributes(At("Libros")), platform::kAttrDirectory);
}

TEST_F(FolderTest, RefusedPaths) {
  std::ofstream(At("libro")) << "texto del lector";
  // The relative path fails on its first byte; the network, CD and RAM paths fail on their volume
  // type.
  const std::string refused[] = {
      "Temp/relativa", At("red/Libros"), At("cd/Libros"), At("ram/Libros"),
      At("libro"),          // a file of that name is kept, not replaced
      At("libro/dentro"),   // the chain runs into a file
  };
  for (const std::string& path : refused) EXPECT_FALSE(PrepararCarpeta(path)) << path;
  // Checks that the relative path was not created under the working directory.
  EXPECT_FALSE(fs::exists("Temp/relativa"));
  EXPECT_FALSE(fs::exists(At("ram/Libros")));
  std::ifstream in(At("libro"));
  std::string kept;
  std::getline(in, kept);
  // The file that blocked the path keeps its contents.
  EXPECT_EQ(kept, "texto del lector");
}

}  // namespace
}  // namespace text
