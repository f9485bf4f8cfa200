/*
 * Tests GetAttributes and SetAttributes on a fresh folder made for each test under the temp
 * directory, named with the process id. The folder holds a subfolder, a plain file and a dot file.
 * The second test sets and clears read-only and hidden, then checks both the reported bits and the
 * exact text of the folder's ".hidden" list.
 */
#include "platform/attributes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

class AttributesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("attributes_test_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "carpeta");
    std::ofstream(dir_ / "libro.txt") << "x";
    std::ofstream(dir_ / ".oculto") << "x";
  }
  void TearDown() override {
    // Gives back owner permissions a test may have taken away before the tree is deleted.
    fs::permissions(dir_ / "carpeta", fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(dir_ / "libro.txt", fs::perms::owner_write, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  std::string At(const std::string& name) { return (dir_ / name).string(); }
  // Reads the whole list as one string, so the tests can check order and line ends.
  std::string HiddenList() {
    std::ifstream in(dir_ / ".hidden");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
};

TEST_F(AttributesTest, ReadsWindowsAttributes) {
  EXPECT_EQ(GetAttributes(At("libro.txt")), kAttrArchive);
  EXPECT_EQ(GetAttributes(At("carpeta")), kAttrDirectory);
  // A trailing slash still resolves to the folder itself.
  EXPECT_EQ(GetAttributes(At("carpeta/")), kAttrDirectory);
  EXPECT_EQ(GetAttributes(At(".oculto")), kAttrArchive | kAttrHidden);
  EXPECT_EQ(GetAttributes(At("falta")), kInvalidAttributes);
  EXPECT_EQ(GetAttributes(""), kInvalidAttributes);
}

TEST_F(AttributesTest, SetsReadOnlyAndHidden) {
  ASSERT_TRUE(SetAttributes(At("libro.txt"), kAttrReadOnly | kAttrHidden | kAttrArchive));
  EXPECT_EQ(GetAttributes(At("libro.txt")), kAttrArchive | kAttrReadOnly | kAttrHidden);
  // The list holds exactly the one name set so far, with a line end.
  EXPECT_EQ(HiddenList(), "libro.txt\n");
  ASSERT_TRUE(SetAttributes(At("carpeta/"), kAttrHidden));
  EXPECT_EQ(GetAttributes(At("carpeta")), kAttrDirectory | kAttrHidden);
  // The folder is listed under its name without the slash, after the earlier entry.
  EXPECT_EQ(HiddenList(), "libro.txt\ncarpeta\n");

  ASSERT_TRUE(SetAttributes(At("libro.txt"), kAttrArchive));
  EXPECT_EQ(GetAttributes(At("libro.txt")), kAttrArchive);
  // Clearing hidden removes only that name and keeps the rest.
  EXPECT_EQ(HiddenList(), "carpeta\n");
  // A dot name cannot lose its hidden attribute.
  ASSERT_TRUE(SetAttributes(At(".oculto"), 0));
  // The archive bit comes back because it follows the entry, not the value passed.
  EXPECT_EQ(GetAttributes(At(".oculto")), kAttrArchive | kAttrHidden);
  EXPECT_FALSE(SetAttributes(At("falta"), 0));
}

}  // namespace
}  // namespace platform
