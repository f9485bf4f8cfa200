/*
 * Tests StartUp, which reads the settings file in the home folder, takes the arguments, finds the
 * texts and the libraries, and fills the settings and the job list. Each test runs in a fresh
 * TestFolder that is the current directory while it runs. The fixture's Start turns every outcome
 * into one string: the error message, "" on success, or "(stop)" for StopSilently. That lets each
 * expectation compare a single value.
 */
#include "converter/startup.h"

#include <gtest/gtest.h>

#include <sstream>

#include "converter/banner.h"
#include "converter/error.h"
#include "converter/restore_file.h"
#include "converter/test_folder.h"

namespace converter {
namespace {

class StartUpTest : public ::testing::Test {
 protected:
  // files_ is built from folder_, so folder_ must stay declared first. The default settings file
  // and the libvox.so in the current folder let runs that don't override them reach the later
  // steps.
  StartUpTest() : files_{folder_ / "home/"} {
    folder_.Write("home/vorandel.ini", "; prova\nL=FR\n");
    folder_.Write("libvox.so", "x");
  }

  // Runs start-up; answers the error message, "" when it went through, or
  // "(stop)" for a silent stop.
  std::string Start(const std::vector<std::string>& args) {
    // out_ is never cleared here: output from successive calls accumulates unless a test empties
    // it.
    try {
      StartUp(args, files_, settings_, job_, out_);
    } catch (const ConverterError& e) {
      return e.what();
    } catch (const StopSilently&) {
      return "(stop)";
    }
    return "";
  }

  TestFolder folder_;
  ProgramFiles files_;
  ConverterSettings settings_;
  JobList job_;
  std::ostringstream out_;
};

TEST_F(StartUpTest, UsagePathsStopSilently) {
  EXPECT_EQ(Start({}), "(stop)");
  EXPECT_EQ(out_.str(), std::string(kBanner) + std::string(kNoArgumentsHint));
  out_.str("");
  // The settings remember that the banner was shown; without this reset the second run's output
  // would lack it.
  settings_.banner_printed = false;
  EXPECT_EQ(Start({"/?", "ignored"}), "(stop)");
  EXPECT_EQ(out_.str(), std::string(kBanner) + std::string(kUsageText));
}

// /D=uscita overrides the file's D=/altrove and is resolved against the current folder with a
// trailing slash. An empty VOXDLL falls back to libvox.so in the current folder. "cap1" finds
// cap1.txt. /G=10 sets the group size, while the fragment size stays 16384.
TEST_F(StartUpTest, NewConversionSettlesSettingsAndSavesTheJobList) {
  std::string cap1 = folder_.Write("cap1.txt", "a");
  std::string cap2 = folder_.Write("cap2.txt", "b");
  folder_.Write("home/vorandel.ini", "L=FR\nD=/altrove\nVOXDLL=\n");
  ASSERT_EQ(Start({"/D=uscita", "/G=10", "cap1", "cap2.txt"}), "");
  EXPECT_EQ(settings_.language, 0x30000);
  EXPECT_EQ(settings_.destination, folder_ / "uscita/");
  EXPECT_EQ(settings_.encoder_library, folder_ / "home/liblame_enc.so");
  EXPECT_EQ(settings_.speech_library, "libvox.so");
  EXPECT_TRUE(settings_.layout_option_given);
  JobList expected{folder_ / "uscita/", 16384, 10, {cap1, cap2}, std::nullopt};
  EXPECT_EQ(job_, expected);
  EXPECT_EQ(folder_.Read("home/vorandel.dat"), FormatRestoreFile(expected));
  EXPECT_EQ(out_.str(), "");
}

// AF=SI in the settings file is overruled by /TEST. The destination stays "./" and no restore file
// is written.
TEST_F(StartUpTest, TestModeWritesNothingAndKeepsMessagesOnTheConsole) {
  folder_.Write("cap1.txt", "a");
  folder_.Write("home/vorandel.ini", "AF=SI\n");
  ASSERT_EQ(Start({"/TEST", "cap1"}), "");
  EXPECT_FALSE(settings_.message_windows);
  EXPECT_EQ(settings_.destination, "./");
  EXPECT_FALSE(std::filesystem::exists(files_.RestoreFile()));
}

TEST_F(StartUpTest, SpeechLibraryFromTheSettingsOrTheCurrentFolder) {
  folder_.Write("cap1.txt", "a");
  std::string own = folder_.Write("voci/Mia.so", "x");
  folder_.Write("home/vorandel.ini", "VOXDLL=" + own + "\n");
  ASSERT_EQ(Start({"cap1"}), "");
  EXPECT_EQ(settings_.speech_library, own);
  // With libvox.so gone, the fallback can't hide a missing VOXDLL path.
  std::filesystem::remove(folder_ / "libvox.so");
  ConverterSettings fresh;
  settings_ = fresh;
  folder_.Write("home/vorandel.ini", "VOXDLL=" + (folder_ / "voci/manca.so") + "\n");
  EXPECT_EQ(Start({"cap1"}), kSpeechLibraryNotFound);
}

// Each case breaks several steps, and the expected message is the earliest step's. A bad settings
// line beats /BAD, /BAD beats the missing text, and the missing settings file beats everything.
TEST_F(StartUpTest, ErrorsInStepOrder) {
  struct Case {
    std::string ini;  // "" leaves no settings file
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"", {"x"}, "Impossibile trovare il file \"" + (folder_ / "home/vorandel.ini") + "\" (codice 2)"},
      {"L=IT\nXX\n", {"/BAD", "x"}, "Errore nel file di configurazione, riga 2"},
      {"L=IT\n", {"/BAD", "x"}, "Parametro non valido /BAD"},
      {"L=IT\n", {"/TEST"}, "Nessun file di testo specificato nella riga comandi"},
      {"L=IT\n", {"x"}, "Impossibile trovare il file \"x\" (codice 2)"},
      {"L=IT\n", {"/R"}, "Il file di ripristino non esiste"},
  };
  for (const Case& c : cases) {
    // Removing the file first means an empty ini string really leaves no settings file. Resetting
    // the settings keeps one case from leaking into the next.
    std::filesystem::remove(files_.SettingsFile());
    if (!c.ini.empty()) folder_.Write("home/vorandel.ini", c.ini);
    settings_ = ConverterSettings{};
    EXPECT_EQ(Start(c.args), c.message);
  }
}

// The restore file holds a header line, then destination::fragment::group, then one text per line.
// Its layout wins over /F=64 and prints the warning.
TEST_F(StartUpTest, ResumeTakesTheLayoutFromTheRestoreFile) {
  std::string cap1 = folder_.Write("cap1.txt", "a");
  std::string cap2 = folder_.Write("cap2.txt", "b");
  folder_.Write("home/vorandel.dat", "ATTENZIONE!!! Non modificare questo file.\r\n/dest/::8192::5\r\n" +
                                         cap1 + "\r\n" + cap2 + "\r\n");
  ASSERT_EQ(Start({"/R", "/F=64"}), "");
  EXPECT_EQ(job_, (JobList{"/dest/", 8192, 5, {cap1, cap2}, std::nullopt}));
  EXPECT_EQ(settings_.destination, "/dest/");
  EXPECT_EQ(settings_.fragment_size, 8192);
  EXPECT_EQ(settings_.group_size, 5);
  EXPECT_EQ(out_.str(),
            "***AVVISO: Alcune impostazioni sono state prelevate dal file di ripristino\r\n");

  std::filesystem::remove(cap2);
  settings_ = ConverterSettings{};
  EXPECT_EQ(Start({"/RIPRENDI"}), "Impossibile trovare il file \"" + cap2 + "\" (codice 2)");
  // A restore file with no text lines is rejected as malformed.
  folder_.Write("home/vorandel.dat", "ATTENZIONE\r\n/dest/::8192::5\r\n");
  EXPECT_EQ(Start({"/R"}), "Errore nel file di ripristino");
}

}  // namespace
}  // namespace converter
