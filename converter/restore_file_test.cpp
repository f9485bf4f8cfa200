#include "converter/restore_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "converter/error.h"
#include "platform/atomic_file.h"

namespace converter {
namespace {

// Returns the ConverterError message, or an empty string when the text parses; exceptions of any
// other type reach the test unchanged.
std::string ErrorOf(std::string_view text) {
  try {
    ParseRestoreFile(text, 16384);
  } catch (const ConverterError& e) {
    return e.what();
  }
  return "";
}

TEST(RestoreFileTest, FormatsAndParsesEveryLine3Form) {
  // Fields in order: destination, fragment size, group size, input files, position of the file in
  // hand.
  JobList job{"/out/", 32768, 10, {"/t/a.txt", "/t/b.txt"}, std::nullopt};
  EXPECT_EQ(FormatRestoreFile(job),
            "ATTENZIONE!!! Non modificare questo file.\r\n/out/::32768::10\r\n"
            "/t/a.txt\r\n/t/b.txt\r\n");
  for (auto position : {std::optional<FilePosition>(),
                        std::optional<FilePosition>({1234, 7}),
                        std::optional<FilePosition>({-1, 12})}) {
    job.position = position;
    EXPECT_EQ(ParseRestoreFile(FormatRestoreFile(job), 1), job);
  }
  job.position = FilePosition{-1, 12};
  // The -1 form is written as path "::-1::" count on the first file's line.
  EXPECT_NE(FormatRestoreFile(job).find("/t/a.txt::-1::12\r\n"), std::string::npos);
}

TEST(RestoreFileTest, MissingNumbersKeepCurrentValues) {
  // Line 2 without numbers keeps the fragment size in effect and no groups;
  // a bare path in line 3 starts that file from the beginning.
  JobList job = ParseRestoreFile("x\n/out/\n/t/a.txt\n", 4096);
  EXPECT_EQ(job.destination, "/out/");
  EXPECT_EQ(job.fragment_size, 4096);
  EXPECT_EQ(job.group_size, 0);
  EXPECT_EQ(job.files, std::vector<std::string>{"/t/a.txt"});
  EXPECT_FALSE(job.position);
  // Only the first number given: the second keeps its current value.
  job = ParseRestoreFile("x\r\n/out/::2048\r\n/t/a.txt::500\r\n", 4096);
  EXPECT_EQ(job.fragment_size, 2048);
  EXPECT_EQ(job.position, (FilePosition{500, 1}));
}

TEST(RestoreFileTest, NamesMayHoldColons) {
  // The first name holds "::", and the second name ends like a "::1::2" pair; both must come back
  // unchanged.
  JobList job{"/out:/", 1024, 0, {"/t/a::b.txt", "/t/c::1::2"}, FilePosition{3, 4}};
  EXPECT_EQ(ParseRestoreFile(FormatRestoreFile(job), 1), job);
  // Written with its position, this name becomes "/t/fine:::3::4", so splitting from the end must
  // leave the name's own trailing colon in place.
  job.files[0] = "/t/fine:";
  EXPECT_EQ(ParseRestoreFile(FormatRestoreFile(job), 1), job);
}

TEST(RestoreFileTest, RefusesCutOrBadFiles) {
  // In order: empty text, one line, two lines, a non-numeric size, empty numbers, fragment sizes 0
  // and 131073, group size 4, offset -2, fragment 0, and a number too large to parse.
  for (std::string_view text : {"", "x\r\n", "x\r\n/out/::1::0\r\n", "x\n/o/::abc::0\n/a\n",
                                "x\n/o/::16384::0\n/a::\n", "x\n/o/::16384::0\n/a::1::\n",
                                "x\n/o/::16384::0\n/a::1::x\n", "x\n/o/::0::0\n/a\n", "x\n/o/::131073::0\n/a\n",
                                "x\n/o/::16384::4\n/a\n", "x\n/o/::16384::0\n/a::-2::1\n",
                                "x\n/o/::16384::0\n/a::5::0\n",
                                "x\n/o/::99999999999999999999::0\n/a\n"}) {
    EXPECT_EQ(ErrorOf(text), "Errore nel file di ripristino") << text;
  }
}

TEST(RestoreFileTest, WritesAndReadsTheFile) {
  // The process id in the name keeps parallel test runs from sharing one file.
  std::string path = std::filesystem::temp_directory_path() /
                     ("restore_test_" + std::to_string(::getpid()) + ".dat");
  try {
    // Reading before anything is written exercises the missing-file error.
    ReadRestoreFile(path, 1);
    ADD_FAILURE() << "no error for a missing restore file";
  } catch (const ConverterError& e) {
    EXPECT_STREQ(e.what(), "Il file di ripristino non esiste");
  }
  JobList job{"/out/", 1024, 0, {"/t/a.txt"}, FilePosition{10, 2}};
  WriteRestoreFile(path, job);
  EXPECT_EQ(ReadRestoreFile(path, 1), job);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace converter
