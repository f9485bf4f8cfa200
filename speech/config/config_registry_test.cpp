/*
 * Checks ConfigRegistry on files written in a test folder: merged sections, case-blind names,
 * values kept as stored, rereading on each query, and failed opens.
 */
#include "speech/config/config_registry.h"

#include <gtest/gtest.h>

#include "speech/testing/test_folder.h"

namespace vox {
namespace {

TEST(ConfigRegistryTest, SectionsAndValuesLikeAKey) {
  TestFolder folder;
  // Mixes a comment, CRLF line ends and a repeated [1.0] header whose Voice2 joins the first [1.0]
  // section.
  std::string path = folder.Write("vox.ini",
                                  "; system configuration\n"
                                  "[1.0]\n"
                                  "Path=/usr/lib/vox/enu.syn\n"
                                  "Voice1 = 0 1 2\n"
                                  "[2.0]\r\n"
                                  "PATH= esp.syn\r\n"
                                  "# comment=ignored\n"
                                  "[1.0]\n"
                                  "Voice2=5\n");
  ConfigRegistry registry;
  ASSERT_TRUE(registry.Open(path));
  EXPECT_EQ(registry.SectionName(0), "[1.0]");
  EXPECT_EQ(registry.SectionName(1), "[2.0]");
  EXPECT_EQ(registry.SectionName(2), std::nullopt);  // a repeated section is the same key

  EXPECT_EQ(registry.Value("1.0", "Path"), "/usr/lib/vox/enu.syn");
  EXPECT_EQ(registry.Value("1.0", "voice1"), " 0 1 2");  // names without regard to case
  EXPECT_EQ(registry.Value("1.0", "Voice2"), "5");
  // Blanks after "=" stay in the value, while the CR of the CRLF line is gone.
  EXPECT_EQ(registry.Value("2.0", "Path"), " esp.syn");  // values exactly as stored
  EXPECT_EQ(registry.Value("1.0", "Voice"), std::nullopt);  // names match whole
  // A "#" line is a comment, so its text never becomes a setting.
  EXPECT_EQ(registry.Value("2.0", "# comment"), std::nullopt);
  EXPECT_EQ(registry.Value("3.0", "Path"), std::nullopt);
}

TEST(ConfigRegistryTest, ReadAfreshOnEveryQuery) {
  TestFolder folder;
  std::string path = folder.Write("vox.ini", "[1.0]\nPath=old.syn\n");
  ConfigRegistry registry;
  ASSERT_TRUE(registry.Open(path));
  // Rewritten after Open, yet the next query sees the new contents.
  folder.Write("vox.ini", "[5.0]\nPath=new.syn\n");
  EXPECT_EQ(registry.SectionName(0), "[5.0]");
  EXPECT_EQ(registry.Value("5.0", "Path"), "new.syn");
  // Once the file is gone, queries answer nothing even though IsOpen stays true.
  std::filesystem::remove(path);
  EXPECT_EQ(registry.SectionName(0), std::nullopt);
}

TEST(ConfigRegistryTest, MissingFileLeavesItClosed) {
  TestFolder folder;
  ConfigRegistry registry;
  EXPECT_FALSE(registry.Open(folder.File("absent.ini")));
  // Open clears the path before checking, so a failed open leaves the registry closed.
  EXPECT_FALSE(registry.Open(folder.Path()));  // a folder is no file
  EXPECT_FALSE(registry.IsOpen());
  EXPECT_EQ(registry.SectionName(0), std::nullopt);
  EXPECT_EQ(registry.Value("1.0", "Path"), std::nullopt);
}

}  // namespace
}  // namespace vox
