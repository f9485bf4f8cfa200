/*
 * Checks the name helpers and, on real folders, the removal of old MP3 files and the moves into
 * group folders. Each folder test works in a temporary destination named after the process id,
 * which SetUp makes and TearDown removes. Touch writes small files, Names lists a folder, and
 * Numbered gives the names a group should end up holding.
 */
#include "converter/mp3_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "converter/error.h"

namespace converter {
namespace {

namespace fs = std::filesystem;

TEST(Mp3FilesTest, Names) {
  EXPECT_EQ(Mp3FileName("", 7), "007.mp3");
  EXPECT_EQ(Mp3FileName("LIBRO", 42), "LIBRO042.mp3");
  EXPECT_EQ(Mp3FileName("", 1000), "1000.mp3");
  EXPECT_EQ(GroupFolderName("/d/", "CAP1", 1), "/d/CAP101");
  // Group numbers past 99 simply run on after the base name: "CAP1" plus "123".
  EXPECT_EQ(GroupFolderName("/d/", "CAP1", 123), "/d/CAP1123");
  // Written under a name no MP3 search matches, then given its own.
  EXPECT_EQ(PartialMp3Path("/d/CAP1/007.mp3"), "/d/CAP1/007.mp3.part");
  EXPECT_EQ(FinishedMp3Path(PartialMp3Path("/d/CAP1/007.mp3")), "/d/CAP1/007.mp3");
  EXPECT_EQ(FinishedMp3Path("/d/CAP1/007.mp3"), "/d/CAP1/007.mp3");
}

class Mp3FolderTest : public testing::Test {
 protected:
  void SetUp() override {
    dest_ = (fs::temp_directory_path() / ("mp3_files_test_" + std::to_string(getpid()))).string() + "/";
    fs::create_directories(dest_);
  }
  void TearDown() override { fs::remove_all(dest_); }

  void Touch(const std::string& folder, const std::string& name, const std::string& content = "x") {
    fs::create_directories(dest_ + folder);
    // The temporary stream writes the content and closes at the end of the statement.
    std::ofstream(dest_ + folder + "/" + name) << content;
  }
  std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    if (!fs::exists(dest_ + folder)) return names;
    for (const auto& e : fs::directory_iterator(dest_ + folder)) names.insert(e.path().filename().string());
    return names;
  }
  std::set<std::string> Numbered(int from, int to) {
    std::set<std::string> names;
    for (int k = from; k <= to; ++k) names.insert(Mp3FileName("", k));
    return names;
  }
  std::string dest_;
};

TEST_F(Mp3FolderTest, OldFilesWithNumbersAboveZeroAreDeletedAfterOneQuestion) {
  // "001.mp3" lacks the prefix and "PRE1000.mp3" has four characters after it, so neither is
  // found. The case-blind match finds "PRE002.MP3" and "pre003.mp3", which are deleted, while
  // "PREabc", "PRE000" and "PRE01" are found but kept.
  for (const char* name : {"001.mp3", "PRE002.MP3", "pre003.mp3", "PREabc.mp3", "PRE000.mp3",
                           "PRE1000.mp3", "PRE01.mp3", "PRE004.txt"})
    Touch("T", name);
  std::vector<std::string> asked;
  OldMp3Remover remover("PRE", true, [&](const std::string& folder) {
    asked.push_back(folder);
    return true;
  });
  remover.Remove(dest_ + "T/");
  // The second call still finds the kept names but asks no more.
  remover.Remove(dest_ + "T/");
  EXPECT_EQ(asked, std::vector<std::string>{dest_ + "T"});
  EXPECT_EQ(Names("T"), (std::set<std::string>{"001.mp3", "PREabc.mp3", "PRE000.mp3", "PRE1000.mp3",
                                               "PRE01.mp3", "PRE004.txt"}));
}

TEST_F(Mp3FolderTest, NoToTheQuestionStopsAndKeepsTheFiles) {
  Touch("T", "001.mp3");
  OldMp3Remover remover("", true, [](const std::string&) { return false; });
  EXPECT_THROW(remover.Remove(dest_ + "T/"), StopSilently);
  EXPECT_EQ(Names("T"), (std::set<std::string>{"001.mp3"}));
  // Without confirmation nobody is asked.
  OldMp3Remover silent("", false, [](const std::string&) -> bool { ADD_FAILURE(); return false; });
  silent.Remove(dest_ + "T/");
  EXPECT_TRUE(Names("T").empty());
}

TEST_F(Mp3FolderTest, TwentyFiveFilesInGroupsOfTen) {
  for (int k = 1; k <= 25; ++k) Touch("CAP1", Mp3FileName("", k));
  OldMp3Remover remover("", true, [](const std::string&) { return true; });
  // Destination, base name, empty prefix, groups of 10, 25 files, not resuming.
  MoveIntoGroups({dest_, "CAP1", "", 10, 25, false}, remover);
  EXPECT_FALSE(fs::exists(dest_ + "CAP1"));
  EXPECT_EQ(Names("CAP101"), Numbered(1, 10));
  EXPECT_EQ(Names("CAP102"), Numbered(11, 20));
  EXPECT_EQ(Names("CAP103"), Numbered(21, 25));
}

TEST_F(Mp3FolderTest, ResumedGroupStepFinishesAnInterruptedMove) {
  // Interrupted after group 1 was renamed and a few files moved.
  for (int k = 1; k <= 25; ++k) Touch("CAP101", Mp3FileName("", k));
  fs::create_directories(dest_ + "CAP102");
  for (int k = 11; k <= 13; ++k) fs::rename(dest_ + "CAP101/" + Mp3FileName("", k), dest_ + "CAP102/" + Mp3FileName("", k));
  OldMp3Remover remover("", true, [](const std::string&) -> bool { ADD_FAILURE(); return false; });
  // Group 1 exists and the text's folder does not, so files 11 to 25 move out of CAP101, the three
  // already moved are skipped, and resuming never asks.
  MoveIntoGroups({dest_, "CAP1", "", 10, 25, true}, remover);
  EXPECT_EQ(Names("CAP101"), Numbered(1, 10));
  EXPECT_EQ(Names("CAP102"), Numbered(11, 20));
  EXPECT_EQ(Names("CAP103"), Numbered(21, 25));
}

TEST_F(Mp3FolderTest, GroupsLeftByAnEarlierConversionAreRefilled) {
  for (int k = 1; k <= 12; ++k) Touch("CAP101", Mp3FileName("", k), "old");
  Touch("CAP102", Mp3FileName("", 11), "old");
  // Group 1 still holds old files 1 to 12 and group 2 an old 011, while the text's folder holds 15
  // new ones.
  for (int k = 1; k <= 15; ++k) Touch("CAP1", Mp3FileName("", k), "new");
  int questions = 0;
  OldMp3Remover remover("", true, [&](const std::string&) { ++questions; return true; });
  MoveIntoGroups({dest_, "CAP1", "", 10, 15, false}, remover);
  // A single question covers both groups because the remover asks only once.
  EXPECT_EQ(questions, 1);
  EXPECT_FALSE(fs::exists(dest_ + "CAP1"));
  EXPECT_EQ(Names("CAP101"), Numbered(1, 10));
  EXPECT_EQ(Names("CAP102"), Numbered(11, 15));
  std::ifstream in(dest_ + "CAP101/001.mp3");
  std::string content;
  in >> content;
  // The old 001 was deleted and the new one moved in.
  EXPECT_EQ(content, "new");
}

TEST_F(Mp3FolderTest, MissingFileOutsideResumeIsAnError) {
  for (int k = 1; k <= 11; ++k) Touch("CAP1", Mp3FileName("", k));
  fs::remove(dest_ + "CAP1/011.mp3");
  // Confirmation is off, so the remover never calls the empty ask.
  OldMp3Remover remover("", false, nullptr);
  try {
    MoveIntoGroups({dest_, "CAP1", "", 10, 11, false}, remover);
    FAIL();
  } catch (const ConverterError& e) {
    // The text's folder was renamed to group 1 first, so the message names the missing file there.
    EXPECT_EQ(std::string(e.what()),
              "Impossibile spostare il file \"" + dest_ + "CAP101/011.mp3\" (codice 2)");
  }
}

}  // namespace
}  // namespace converter
