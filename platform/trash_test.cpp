/*
 * Tests MoveToTrash on real files under a per-process temporary folder. The fixture points
 * XDG_DATA_HOME inside that folder, so the home trash is dir_/data/Trash, and it removes
 * everything afterwards. The last test needs a writable /dev/shm on a different device and is
 * skipped otherwise.
 */
#include "platform/trash.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class TrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart, and leftovers from an earlier run with the same id
    // are removed first.
    dir_ = fs::temp_directory_path() / ("trash_test_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "docs");
    setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    fs::remove_all(dir_);
  }

  fs::path dir_;
};

TEST_F(TrashTest, HomeTrashKeepsEntryAndItsRecordUnderFreeNames) {
  const fs::path file = dir_ / "docs" / "Año 1.txt";
  std::ofstream(file) << "first";
  ASSERT_EQ(MoveToTrash(file.string()), 0);
  std::ofstream(file) << "second";
  // The second file with the same name must land as "Año 1.txt.2", and its record takes the same
  // suffix.
  ASSERT_EQ(MoveToTrash(file.string()), 0);
  fs::create_directories(dir_ / "docs" / "libro" / "cap");
  // The trailing slash must be stripped so the folder, together with its subfolder, moves as
  // "libro".
  ASSERT_EQ(MoveToTrash((dir_ / "docs" / "libro/").string()), 0);

  const fs::path trash = dir_ / "data" / "Trash";
  EXPECT_EQ(HomeTrashFolder(), trash.string());
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(Read(trash / "files" / "Año 1.txt"), "first");
  EXPECT_EQ(Read(trash / "files" / "Año 1.txt.2"), "second");
  EXPECT_TRUE(fs::is_directory(trash / "files" / "libro" / "cap"));
  const std::string record = Read(trash / "info" / "Año 1.txt.2.trashinfo");
  // The ñ becomes %C3%B1 and the space becomes %20; the temporary path part is matched as it is,
  // unescaped.
  const std::string encoded = (dir_ / "docs").string() + "/A%C3%B1o%201.txt";
  EXPECT_TRUE(std::regex_match(record, std::regex("\\[Trash Info\\]\nPath=" + encoded +
                                                  "\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n")))
      << record;
  EXPECT_TRUE(fs::exists(trash / "info" / "libro.trashinfo"));
}

TEST_F(TrashTest, MissingEntryFailsAndLeavesNoRecord) {
  // The entry is checked before any trash folder is prepared, so info may not even exist.
  EXPECT_EQ(MoveToTrash((dir_ / "docs" / "nada.txt").string()), ENOENT);
  const fs::path info = dir_ / "data" / "Trash" / "info";
  EXPECT_TRUE(!fs::exists(info) || fs::is_empty(info));
}

// Another device than the home trash: the trash at the top of that volume,
// with the path in the record relative to it.
TEST_F(TrashTest, EntryOnAnotherVolumeGoesToThatVolumesTrash) {
  struct stat shm, tmp;
  if (stat("/dev/shm", &shm) != 0 || stat(dir_.c_str(), &tmp) != 0 || shm.st_dev == tmp.st_dev ||
      access("/dev/shm", W_OK) != 0)
    GTEST_SKIP() << "no writable /dev/shm on another device";
  const std::string name = "trash_test_" + std::to_string(getpid());
  const fs::path file = fs::path("/dev/shm") / name;
  std::ofstream(file) << "on the other volume";
  const fs::path volume_trash = "/dev/shm/.Trash-" + std::to_string(getuid());
  // Only a volume trash that this test created is removed at the end.
  const bool trash_was_there = fs::exists(volume_trash);

  ASSERT_EQ(MoveToTrash(file.string()), 0);
  EXPECT_EQ(Read(volume_trash / "files" / name), "on the other volume");
  // The record's Path is relative to the volume top /dev/shm, so it holds only the bare name.
  EXPECT_NE(Read(volume_trash / "info" / (name + ".trashinfo")).find("\nPath=" + name + "\n"), std::string::npos);

  fs::remove(volume_trash / "files" / name);
  fs::remove(volume_trash / "info" / (name + ".trashinfo"));
  if (!trash_was_there) fs::remove_all(volume_trash);
}

}  // namespace
}  // namespace platform
