/*
 * Exercises ConfigReader on files in a private test folder: file mode keeping what it read, the
 * system-file fallback, the closed state and the installed configuration.
 */
#include "speech/config/config_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "speech/config/config_test_sources.h"
#include "speech/testing/test_folder.h"

namespace vox {
namespace {

TEST(ConfigReaderTest, FileModeKeepsWhatItRead) {
  TestFolder folder;
  folder.Write("vox.ini", "[2.0]\nPath=esp.syn\n\n[1.0]\nPath=enu.syn\n");
  folder.Write("etc/vox.ini", "[7.0]\nPath=ptb.syn\n");
  ConfigReader reader;
  // InFolder makes the folder the current directory and its etc/vox.ini the system file, so the
  // vox.ini written here is read in file mode.
  ASSERT_TRUE(reader.Open(InFolder(folder)));
  EXPECT_EQ(reader.CurrentMode(), ConfigReader::Mode::kFile);
  EXPECT_EQ(reader.Path(), folder.File("vox.ini"));
  EXPECT_EQ(reader.Folder(), folder.Path() + "/");

  // The file is rewritten after Open; the reader still answers from the text it read then.
  folder.Write("vox.ini", "[5.0]\nPath=ita.syn\n");
  EXPECT_EQ(reader.SectionNames(), (std::vector<std::string>{"[2.0]", "[1.0]"}));
  EXPECT_EQ(reader.Value("1.0", "Path"), "enu.syn");

  ConfigReader fresh;  // a new reader sees the changed file
  ASSERT_TRUE(fresh.Open(InFolder(folder)));
  EXPECT_EQ(fresh.SectionNames(), std::vector<std::string>{"[5.0]"});
}

TEST(ConfigReaderTest, SystemFileWhenNoFileCanBeRead) {
  TestFolder folder;
  folder.Write("etc/vox.ini", "[1.0]\nPath=/usr/lib/vox/enu.syn\n[2.0]\nPath=esp.syn\n");
  // A directory named vox.ini makes the file unreadable without making it absent, forcing the
  // system-file fallback.
  std::filesystem::create_directory(folder.File("vox.ini"));  // there, but not readable as a file
  ConfigReader reader;
  ASSERT_TRUE(reader.Open(InFolder(folder)));
  EXPECT_EQ(reader.CurrentMode(), ConfigReader::Mode::kSystem);
  // Folder follows the system file that was read, not the current directory.
  EXPECT_EQ(reader.Folder(), folder.Path() + "/etc/");
  // The system file needs no empty lines between its sections.
  EXPECT_EQ(reader.FirstSection(), "[1.0]");
  EXPECT_EQ(reader.NextSection(), "[2.0]");
  EXPECT_EQ(reader.NextSection(), std::nullopt);
  // FirstSection resets the registry index even after the enumeration ran out.
  EXPECT_EQ(reader.FirstSection(), "[1.0]");
  EXPECT_EQ(reader.Value("2.0", "Path"), "esp.syn");
}

TEST(ConfigReaderTest, NothingToReadMeansNoSections) {
  TestFolder folder;
  ConfigReader reader;
  // The empty folder holds neither vox.ini nor etc/vox.ini.
  EXPECT_FALSE(reader.Open(InFolder(folder)));
  EXPECT_EQ(reader.CurrentMode(), ConfigReader::Mode::kClosed);
  EXPECT_EQ(reader.FirstSection(), std::nullopt);
  EXPECT_TRUE(reader.SectionNames().empty());
  EXPECT_EQ(reader.Value("1.0", "Path"), std::nullopt);
  EXPECT_EQ(reader.Folder(), "");
}

TEST(ConfigReaderTest, CloseForgetsTheContents) {
  TestFolder folder;
  folder.Write("vox.ini", "[1.0]\nPath=enu.syn\n");
  ConfigReader reader;
  ASSERT_TRUE(reader.Open(InFolder(folder)));
  reader.Close();
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(reader.Value("1.0", "Path"), std::nullopt);
}

TEST(ConfigReaderTest, InstalledConfigurationNamesEveryModule) {
  ConfigSources sources;
  // A module path ending in libvox.so makes the search take vox.ini beside it, in the directory
  // ORB_BIN_DIR names, so this checks the installed file.
  sources.module_path = std::string(ORB_BIN_DIR) + "/libvox.so";
  ConfigReader reader;
  ASSERT_TRUE(reader.Open(sources));
  ASSERT_EQ(reader.CurrentMode(), ConfigReader::Mode::kFile);
  // Expected sections in file order; each must also be enumerated, which in file mode needs an
  // empty line between sections.
  const std::pair<const char*, const char*> modules[] = {
      {"1.0", "enu.syn"}, {"1.1", "eng.syn"}, {"2.0", "esp.syn"}, {"3.0", "fra.syn"},
      {"4.0", "deu.syn"}, {"5.0", "ita.syn"}, {"7.0", "ptb.syn"}};
  std::vector<std::string> expected;
  for (const auto& [section, module] : modules) {
    expected.push_back("[" + std::string(section) + "]");
    EXPECT_EQ(reader.Value(section, "Path"), module) << section;
  }
  EXPECT_EQ(reader.SectionNames(), expected);
}

TEST(ConfigReaderTest, WithoutBrackets) {
  EXPECT_EQ(WithoutBrackets("[1.0]"), "1.0");
  // "[]" strips to nothing; "[" is shorter than two characters and answers "" without reading past
  // its end.
  EXPECT_EQ(WithoutBrackets("[]"), "");
  EXPECT_EQ(WithoutBrackets("["), "");
}

}  // namespace
}  // namespace vox
