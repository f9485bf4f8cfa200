/*
 * Runs RunConversion end to end on small texts in a per-process temporary folder. Test-mode runs
 * use PrintingSpeech; real runs use speech sinks that record what they are given and read the
 * restore file as each fragment is spoken. The tests check fragment order and numbering, resuming
 * from a saved position, text-kind warnings, that UTF-8 and Windows-1252 copies of a text speak
 * alike, when the next fragment is handed over, and that errors leave the current directory as it
 * was.
 */
#include "converter/driver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "converter/error.h"
#include "converter/printing_speech.h"
#include "converter/restore_file.h"
#include "platform/codepage.h"
#include "platform/paths.h"

namespace converter {
namespace {

namespace fs = std::filesystem;

// Test mode end to end: every fragment of every text is printed in order,
// with one line per text and the final line, and no file is written.
class DriverTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent runs of the suite apart.
    dir_ = (fs::temp_directory_path() / ("driver_test_" + std::to_string(getpid()))).string() + "/";
    fs::create_directories(dir_);
    settings_.test_mode = true;
    settings_.verbosity = 1;
    // The library path lies in the test folder, so SetUp's change of directory succeeds without
    // any library file.
    settings_.speech_library = dir_ + "libvox.so";
    settings_.destination = dir_ + "out/";
    // Ten bytes is small enough that each short line here becomes its own fragment.
    settings_.fragment_size = 10;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& content) {
    std::ofstream(dir_ + name, std::ios::binary) << content;
    return dir_ + name;
  }

  std::string Run(JobList job) {
    std::ostringstream out;
    std::istringstream in;
    PrintingSpeech speech(out);
    int banners = 0;
    // The callback counts its calls and sets the flag, as DriverIo requires.
    DriverIo io{out, in, [&] { ++banners; settings_.banner_printed = true; }};
    RunConversion(settings_, job, dir_ + "vorandel.dat", speech, io);
    // The banner comes once per run, and a finished run leaves the job list empty.
    EXPECT_EQ(banners, 1);
    EXPECT_TRUE(job.files.empty());
    return out.str();
  }

  std::string dir_;
  ConverterSettings settings_;
};

// Drops the elapsed-time and progress part of the report lines.
std::string WithoutTimes(const std::string& out) {
  std::istringstream in(out);
  std::string line, result;
  while (std::getline(in, line)) {
    const size_t percent = line.find("% ");
    const size_t colon = line.find(": ");
    // A report line has the progress's "% " before its ": "; it becomes "#" plus the rest, so "x
    // 50% : a" gives "#: a".
    if (percent != std::string::npos && colon != std::string::npos && percent < colon)
      line = "#" + line.substr(colon);
    result += line + "\n";
  }
  return result;
}

TEST_F(DriverTest, TestModeSpeaksEveryTextInOrder) {
  const std::string a = Write("A.TXT", "Uno.\r\nDue.\r\n");
  const std::string b = Write("B.TXT", "citt\x85 tre.\r\n");  // DOS text
  // The last job field leaves the position empty, so both texts start afresh.
  const std::string out = Run({dir_ + "out/", 10, 0, {a, b}, std::nullopt});
  // The DOS byte of B.TXT comes out as two UTF-8 bytes in the printed fragment.
  EXPECT_EQ(WithoutTimes(out),
            "#: " + a + "\r\n"
            "a 1.\r\n\r\nuno.\r\na 2.\r\n\r\ndue.\r\n"
            "#: " + b + "\r\n"
            "b 1.\r\n\r\ncitt\xC3\xA0 tre.\r\n"
            "#: Conversione terminata correttamente\r\n");
  EXPECT_NE(out.find("100% "), std::string::npos);
  // Test mode makes no output folder and no restore file.
  EXPECT_FALSE(fs::exists(dir_ + "out"));
  EXPECT_FALSE(fs::exists(dir_ + "vorandel.dat"));
}

TEST_F(DriverTest, ResumesTheFirstFileAtItsPosition) {
  const std::string a = Write("A.TXT", "Uno.\r\nDue.\r\nTre.\r\n");
  settings_.verbosity = 0;
  settings_.banner_printed = true;
  std::ostringstream out;
  std::istringstream in;
  PrintingSpeech speech(out);
  // Stored offset 6 is just past "Uno.\r\n", so speaking starts at "Due." and numbering at 5,
  // giving fragments 5 and 6.
  JobList job{dir_ + "out/", 10, 0, {a}, FilePosition{6, 5}};
  // A null print_banner is never called, because verbosity 0 skips it.
  RunConversion(settings_, job, dir_ + "vorandel.dat", speech, DriverIo{out, in, nullptr});
  EXPECT_EQ(out.str(), "a 5.\r\n\r\ndue.\r\na 6.\r\n\r\ntre.\r\n");
}

TEST_F(DriverTest, DoubtfulKindIsReportedAtAnyVerbosity) {
  settings_.verbosity = 0;
  // This mix of bytes leaves Windows as a doubtful guess, and the warning prints even at verbosity
  // 0.
  const std::string a = Write("A.TXT", "citt\xE0 perch\xE9 \x85.\r\n");
  std::ostringstream out;
  std::istringstream in;
  PrintingSpeech speech(out);
  JobList job{dir_ + "out/", 10, 0, {a}, std::nullopt};
  RunConversion(settings_, job, dir_ + "vorandel.dat", speech, DriverIo{out, in, nullptr});
  EXPECT_EQ(out.str(), "* AVVISO: riconoscimento del tipo di testo Windows dubbio\r\n"
                       "a 1.\r\n\r\ncitt\xC3\xA0 perch\xC3\xA9 \xE2\x80\xA6.\r\n");
}

// Records every fragment spoken, with the position the restore file held
// while it was spoken: where a run killed during it resumes.
class RecordingSpeech : public SpeechSink {
 public:
  explicit RecordingSpeech(std::string restore_path) : restore_path_(std::move(restore_path)) {}
  void Open() override {}
  void BeginText(const std::string&) override {}
  void BeginFile(platform::OutputFile&, int) override {}
  void Speak(const std::string& fragment) override {
    fragments.push_back(fragment);
    std::optional<FilePosition> position;
    // The position stays empty when no restore file exists yet or the file holds none.
    if (fs::exists(restore_path_)) position = ReadRestoreFile(restore_path_, 10).position;
    positions.push_back(position);
  }
  void FinishFile() override {}
  void Close() noexcept override {}

  std::vector<std::string> fragments;
  std::vector<std::optional<FilePosition>> positions;

 private:
  std::string restore_path_;
};

// A UTF-8 text with a byte order mark, LF and CR LF lines, and lines long
// enough to be cut inside: it speaks as its Windows-1252 copy does, and a
// run resumed from any restore file it left speaks the rest unchanged.
TEST_F(DriverTest, Utf8TextSpeaksLikeItsWindowsCopyAndResumesAnywhere) {
  std::string line;
  // Twelve copies make each line far longer than a fragment, so fragments are cut inside lines.
  for (int i = 0; i < 12; ++i)
    line += "\xC3\x89l habl\xC3\xB3 con la se\xC3\xB1ora Mu\xC3\xB1oz; \xC2\xBF" "despu\xC3\xA9s? Ping\xC3\xBCino. ";
  const std::string text = "Cap\xC3\xADtulo \xE2\x80\x94 uno.\n" + line + "\n" + line + "\r\nFin del \xC3\xBA" "ltimo.\n";
  const std::string utf8 = Write("LIBRO.TXT", "\xEF\xBB\xBF" + text);
  fs::create_directories(dir_ + "WIN");
  // The Windows copy goes in its own folder under the same name, so both copies give the same base
  // name and titles.
  const std::string windows = Write("WIN/LIBRO.TXT", platform::Utf8ToAnsi(text));
  settings_.test_mode = false;
  settings_.verbosity = 0;
  settings_.banner_printed = true;
  settings_.confirm_delete = false;
  const std::string restore = dir_ + "vorandel.dat";
  auto run = [&](const std::string& path, std::optional<FilePosition> position) {
    RecordingSpeech speech(restore);
    std::ostringstream out;
    std::istringstream in;
    JobList job{dir_ + "out/", 10, 0, {path}, position};
    RunConversion(settings_, job, restore, speech, DriverIo{out, in, nullptr});
    // A UTF-8 text leaves no doubt about its kind (the Windows copy's em
    // dash, the DOS "ù", does).
    if (path == utf8) {
      EXPECT_EQ(out.str(), "");
    }
    return speech;
  };

  const RecordingSpeech whole = run(utf8, std::nullopt);
  ASSERT_GE(whole.fragments.size(), 4u);
  // Both copies must give the same fragments: the UTF-8 text reaches the sink in the same
  // single-byte form as the Windows copy.
  EXPECT_EQ(whole.fragments, run(windows, std::nullopt).fragments);
  // The sink gets the text lower-cased in its single-byte form.
  EXPECT_NE(whole.fragments[0].find("cap\xEDtulo \x97 uno."), std::string::npos) << whole.fragments[0];
  // Fragment 0 is spoken before any restore file exists. From then on, the position held during
  // fragment k points to fragment k, and resuming there must give fragments k to the end.
  for (size_t k = 1; k < whole.fragments.size(); ++k) {
    ASSERT_TRUE(whole.positions[k]) << k;
    const RecordingSpeech resumed = run(utf8, whole.positions[k]);
    EXPECT_EQ(resumed.fragments, std::vector<std::string>(whole.fragments.begin() + static_cast<long>(k),
                                                          whole.fragments.end()))
        << "resumed at " << whole.positions[k]->offset;
  }
}

// The whole Trafalgar book, stored as UTF-8 and as Windows-1252 under the
// same name: the same fragments in the same numbered MP3 files.
TEST_F(DriverTest, Utf8AndWindowsCopiesOfABookGiveTheSameFiles) {
  const auto corpus = [](const std::string& name) {
    std::ifstream in(std::string(ORB_SHARED_DIR) + "/corpus/texts/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string utf8 = corpus("es_trafalgar_galdos.utf8.txt");
  const std::string windows = corpus("es_trafalgar_galdos.cp1252.txt");
  // The corpus may be absent, and the test is then skipped.
  if (utf8.empty() || windows.empty()) GTEST_SKIP() << "shared corpus not available";
  settings_.test_mode = false;
  settings_.verbosity = 0;
  settings_.banner_printed = true;
  settings_.confirm_delete = false;
  // Fragments of 16 KB cut the book into at least 15 files.
  settings_.fragment_size = 16 * 1024;
  struct Result {
    std::vector<std::string> fragments;
    std::vector<std::string> files;
  };
  auto run = [&](const std::string& folder, const std::string& content) {
    fs::create_directories(dir_ + folder);
    const std::string path = Write(folder + "/trafalgar.txt", content);
    settings_.destination = dir_ + folder + "/out/";
    RecordingSpeech speech(dir_ + "vorandel.dat");
    std::ostringstream out;
    std::istringstream in;
    JobList job{settings_.destination, 10, 0, {path}, std::nullopt};
    RunConversion(settings_, job, dir_ + "vorandel.dat", speech, DriverIo{out, in, nullptr});
    Result r{speech.fragments, {}};
    // File names are sorted, as directory order is unspecified.
    for (const auto& e : fs::directory_iterator(settings_.destination + "trafalgar"))
      r.files.push_back(e.path().filename().string());
    std::sort(r.files.begin(), r.files.end());
    return r;
  };
  const Result from_utf8 = run("utf8", utf8);
  const Result from_windows = run("win", windows);
  EXPECT_GE(from_utf8.fragments.size(), 15u);
  // The folder holds one file per fragment, so no extra partial file remains.
  EXPECT_EQ(from_utf8.files.size(), from_utf8.fragments.size());
  // Compared with == so that a mismatch does not print both books.
  EXPECT_TRUE(from_utf8.fragments == from_windows.fragments);
  EXPECT_EQ(from_utf8.files, from_windows.files);
}

// Logs every call with the fragment's first word and the restore file's
// fragment number at that moment; SpeakAhead fails on its `fail_ahead`th call.
class LoggingSpeech : public SpeechSink {
 public:
  explicit LoggingSpeech(std::string restore_path) : restore_path_(std::move(restore_path)) {}
  void Open() override {}
  void BeginText(const std::string&) override {}
  void BeginFile(platform::OutputFile&, int number) override {
    Log("begin " + std::to_string(number));
  }
  void Speak(const std::string& fragment) override { Log("speak " + FirstWord(fragment)); }
  void SpeakAhead(const std::string& fragment) override {
    Log("ahead " + FirstWord(fragment));
    // aheads_ counts from 1, so the default fail_ahead of 0 never fails.
    if (++aheads_ == fail_ahead) throw ConverterError("engine failed");
  }
  void FinishFile() override { Log("finish"); }
  void Close() noexcept override {}

  std::vector<std::string> log;
  int fail_ahead = 0;

 private:
  static std::string FirstWord(const std::string& fragment) {
    // Skips the "a N." title and the line breaks: "a 1.\r\n\r\nuno." gives "uno".
    const size_t start = fragment.find_first_not_of(" \r\n0123456789a.");
    return fragment.substr(start, fragment.find('.', start) - start);
  }
  void Log(const std::string& what) {
    std::string restore = "-";
    if (fs::exists(restore_path_)) {
      const std::optional<FilePosition> p = ReadRestoreFile(restore_path_, 10).position;
      // Logs the fragment number saved in the restore file, or "-" when there is none.
      if (p) restore = std::to_string(p->fragment);
    }
    log.push_back(what + " @" + restore);
  }

  std::string restore_path_;
  int aheads_ = 0;
};

// The next fragment is handed over while the file before it is finished,
// and a failure there is reported only once that file is complete, its
// restore point saved and the next file begun: where it arose before.
TEST_F(DriverTest, NextFragmentStartsWhileTheFileBeforeItIsFinished) {
  const std::string a = Write("A.TXT", "Uno.\r\nDue.\r\nTre.\r\n");
  settings_.test_mode = false;
  settings_.verbosity = 0;
  settings_.banner_printed = true;
  settings_.confirm_delete = false;
  const std::string restore = dir_ + "vorandel.dat";
  std::ostringstream out;
  std::istringstream in;

  LoggingSpeech whole(restore);
  JobList job{dir_ + "out/", 10, 0, {a}, std::nullopt};
  RunConversion(settings_, job, restore, whole, DriverIo{out, in, nullptr});
  // No restore file exists until file 1 is finished and named. Each later file is begun with its
  // own number already saved, and the ahead call comes before the previous file's finish.
  EXPECT_EQ(whole.log, (std::vector<std::string>{
                           "begin 1 @-", "speak uno @-", "ahead due @-", "finish @-",
                           "begin 2 @2", "speak due @2", "ahead tre @2", "finish @2",
                           "begin 3 @3", "speak tre @3", "finish @3"}));

  // Clears the first run's files so the second run starts fresh.
  fs::remove_all(dir_ + "out");
  fs::remove(restore);
  LoggingSpeech failing(restore);
  failing.fail_ahead = 1;
  JobList again{dir_ + "out/", 10, 0, {a}, std::nullopt};
  try {
    RunConversion(settings_, again, restore, failing, DriverIo{out, in, nullptr});
    ADD_FAILURE() << "no error";
  } catch (const ConverterError& e) {
    EXPECT_EQ(std::string(e.what()), "engine failed");
  }
  // The ahead call's failure is held until file 1 is finished, its restore point saved and file 2
  // begun.
  EXPECT_EQ(failing.log, (std::vector<std::string>{"begin 1 @-", "speak uno @-", "ahead due @-",
                                                   "finish @-", "begin 2 @2"}));
  // File 1 got its real name; file 2 was only begun under its partial name.
  EXPECT_TRUE(fs::exists(dir_ + "out/A/001.mp3"));
  EXPECT_FALSE(fs::exists(dir_ + "out/A/002.mp3"));
  // A restart would resume at fragment 2.
  EXPECT_EQ(ReadRestoreFile(restore, 10).position->fragment, 2);
}

TEST_F(DriverTest, ErrorsRestoreTheCurrentDirectory) {
  const std::string before = platform::CurrentDirectory();
  std::ostringstream out;
  std::istringstream in;
  PrintingSpeech speech(out);
  settings_.verbosity = 0;
  struct Case {
    std::string library;
    std::string file;
    std::string message;
  };
  // A missing text fails after the change of directory, and a missing library folder fails at it.
  // Both give code 2, and the directory is restored either way.
  const Case cases[] = {
      {dir_ + "libvox.so", dir_ + "MISSING.TXT",
       "Impossibile trovare il file \"" + dir_ + "MISSING.TXT\" (codice 2)"},
      {dir_ + "nowhere/libvox.so", Write("A.TXT", "x"),
       "Impossibile trovare la libreria \"" + dir_ + "nowhere/libvox.so\" (codice 2)"},
  };
  for (const Case& c : cases) {
    settings_.speech_library = c.library;
    JobList job{dir_ + "out/", 10, 0, {c.file}, std::nullopt};
    try {
      RunConversion(settings_, job, dir_ + "vorandel.dat", speech, DriverIo{out, in, nullptr});
      ADD_FAILURE() << c.message;
    } catch (const ConverterError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(platform::CurrentDirectory(), before);
  }
}

}  // namespace
}  // namespace converter
