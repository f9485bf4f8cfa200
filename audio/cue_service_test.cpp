/*
 * Checks the cue service from outside, through the cue log it writes. The fixture points
 * ORBALINE_CUE_LOG at a file in a fresh test folder, sends tones and files to silent outputs and
 * hides any desktop sound theme. A test then plays cues and compares the logged lines. Sound files
 * are WAV images built from MakeSoundImage. The timing tests measure how long File, WaitForFiles
 * and the destructor take, so the background file thread is checked by the clock rather than by
 * ear.
 */
#include "audio/cue_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/make_sound.h"
#include "audio/test_folder.h"
#include "platform/media_player.h"

namespace audio {
namespace {

using Clock = std::chrono::steady_clock;

// A WAV file of `periods` repetitions of a 440 Hz tone image: about
// periods / 33 seconds.
std::vector<unsigned char> ToneFile(int periods) {
  // The one-period image has a 46-byte header followed by its samples. Those samples are repeated
  // to lengthen the file; for example, 66 periods give the two-second file of the cutting test.
  std::vector<unsigned char> wav = MakeSoundImage(1, 440, 4);
  const std::vector<unsigned char> samples(wav.begin() + 46, wav.end());
  for (int i = 1; i < periods; ++i) wav.insert(wav.end(), samples.begin(), samples.end());
  // Both header sizes are rewritten little-endian for the longer image. The RIFF size at byte 4 is
  // the file length less 8, which is data + 38. The data chunk size at byte 42 is data itself.
  const std::uint32_t data = static_cast<std::uint32_t>(wav.size() - 46);
  for (int b = 0; b < 4; ++b) {
    wav[4 + b] = static_cast<unsigned char>((data + 38) >> (8 * b));
    wav[42 + b] = static_cast<unsigned char>(data >> (8 * b));
  }
  return wav;
}

class CueServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    // Each variable is overwritten (last argument 1), so a value already in the environment never
    // takes part; TearDown unsets all five, including any a test set again.
    setenv("ORBALINE_CUE_LOG", folder_.File("cues.log").c_str(), 1);
    setenv("ORBALINE_ALSA_DEVICE", "null", 1);
    setenv("ORBALINE_AUDIO_SINK", "fakesink sync=true", 1);
    // No sound theme unless a test installs one.
    setenv("XDG_DATA_HOME", folder_.File("home").c_str(), 1);
    // Both data paths lie inside the fresh folder, so the beep falls to the injected fallback
    // unless a test writes the theme file under share.
    setenv("XDG_DATA_DIRS", folder_.File("share").c_str(), 1);
    settings_.sounds_folder = folder_.File("sonidos");
    // Si.wav is one period long, so a cue with it ends almost at once and WaitForFiles returns
    // quickly.
    short_file_ = folder_.Write("sonidos/Si.wav", ToneFile(1));
  }
  void TearDown() override {
    for (const char* name : {"ORBALINE_CUE_LOG", "ORBALINE_ALSA_DEVICE", "ORBALINE_AUDIO_SINK",
                             "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
      unsetenv(name);
    }
  }

  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::ifstream in(folder_.File("cues.log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  TestFolder folder_;
  CueSettings settings_;
  std::string short_file_;
};

TEST_F(CueServiceTest, ConfiguredFilesOrTheToneOrTheBeep) {
  struct Case {
    const char* name;  // the setting for all three cues
    std::vector<std::string> expected;
  };
  const std::string si = short_file_;
  // "SI.WAV" still finds Si.wav because the lookup ignores letter case. "no.wav" and "" fall back:
  // each gives a tone at the settings' frequency with wave form 3 and volume 4, and the end of a
  // copy gives the beep.
  const std::vector<Case> cases = {
      {"Si.wav", {"affirmative file " + si, "negative file " + si, "end-of-copy file " + si}},
      {"SI.WAV", {"affirmative file " + si, "negative file " + si, "end-of-copy file " + si}},
      {"no.wav", {"affirmative tone 880.00 3 4", "negative tone 440.00 3 4", "end-of-copy beep"}},
      {"", {"affirmative tone 880.00 3 4", "negative tone 440.00 3 4", "end-of-copy beep"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is removed before each case so that each CueService's lines are compared on their
    // own.
    std::remove(folder_.File("cues.log").c_str());
    settings_.affirmative_file = settings_.negative_file = settings_.end_of_copy_file = c.name;
    settings_.wave_form = 3;
    int beeps = 0;
    CueService cues(settings_, [&beeps] { ++beeps; });
    cues.Affirmative();
    cues.Negative();
    cues.EndOfCopy();
    EXPECT_TRUE(cues.WaitForFiles(5000));
    EXPECT_EQ(LogLines(), c.expected);
    // With no theme installed, the fallback must run exactly once, and only in the two cases whose
    // last line is the beep.
    EXPECT_EQ(beeps, c.expected.back() == "end-of-copy beep" ? 1 : 0);
  }
}

// The logged volume is the current tone volume, not the settings'. SetVolume(1) shows in the
// search line, 9 is clamped to 5 in the step line, and SetSettings resets it to the new settings'
// 4. Frequencies print with two decimals, so 172.4703 logs as 172.47.
TEST_F(CueServiceTest, ToneLinesCarryFrequencyFormAndCurrentVolume) {
  settings_.affirmative_hz = 1046;
  settings_.volume = 2;
  CueService cues(settings_);
  EXPECT_EQ(cues.Volume(), 2);
  cues.Tone(CueKind::kProgress, 1, 172.4703);
  cues.SetVolume(1);  // a long search lowers the tone
  cues.Tone(CueKind::kSearch, 5, 4000);
  // Restoring the settings' volume 2 makes Affirmative log volume 2, with the default wave form 1
  // and the configured 1046 Hz.
  cues.SetVolume(cues.Settings().volume);
  cues.Affirmative();
  cues.SetVolume(9);
  cues.Tone(CueKind::kStep, 2, 110);
  settings_.volume = 4;
  cues.SetSettings(settings_);
  cues.Tone(CueKind::kPreview, 10, 233.08);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "progress tone 172.47 1 2",
                            "search tone 4000.00 5 1",
                            "affirmative tone 1046.00 1 2",
                            "step tone 110.00 2 5",
                            "preview tone 233.08 10 4",
                        }));
}

TEST_F(CueServiceTest, TheDesktopInformationSoundIsTheBeep) {
  // With the theme's dialog-information.wav present under XDG_DATA_DIRS, both EndOfCopy and Beep
  // use it. The fallback counter therefore stays 0, while each beep is still logged.
  const std::string sound =
      folder_.Write("share/sounds/freedesktop/stereo/dialog-information.wav", ToneFile(3));
  int beeps = 0;
  CueService cues(settings_, [&beeps] { ++beeps; });
  cues.EndOfCopy();
  cues.Beep(CueKind::kNegative);
  EXPECT_TRUE(cues.WaitForFiles(5000));
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"end-of-copy beep", "negative beep"}));
}

TEST_F(CueServiceTest, FilesPlayInTheBackgroundAndANewOneCutsTheOld) {
  const std::string long_file = folder_.Write("long.wav", ToneFile(66));  // 2 s
  CueService cues(settings_);
  const auto start = Clock::now();
  cues.File(CueKind::kPreview, long_file);
  // File must hand the two-second file to the file thread and return in under 500 ms.
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));  // returns while it plays
  EXPECT_FALSE(cues.WaitForFiles(300));
  cues.File(CueKind::kPreview, short_file_);
  // The short file cuts the long one, so playing ends well before the long file's two seconds
  // would: under 1900 ms from the first call.
  EXPECT_TRUE(cues.WaitForFiles(1500));
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1900));
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"preview file " + long_file,
                                                  "preview file " + short_file_}));

  // Ending the service stops a file still playing.
  auto other = std::make_unique<CueService>(settings_);
  other->File(CueKind::kPreview, long_file);
  EXPECT_FALSE(other->WaitForFiles(300));
  const auto closing = Clock::now();
  // Destroying the service while the long file plays must stop it and return within a second.
  other.reset();
  EXPECT_LT(Clock::now() - closing, std::chrono::milliseconds(1000));
}

TEST_F(CueServiceTest, WithoutADeviceEveryCueIsSilentButLogged) {
  // Both outputs name a device that does not exist. Every cue must still be logged, and the whole
  // sequence must finish within 3 s rather than hang.
  setenv("ORBALINE_ALSA_DEVICE", "no_such_alsa_device", 1);
  setenv("ORBALINE_AUDIO_SINK", "alsasink device=no_such_alsa_device", 1);
  settings_.affirmative_file = "Si.wav";
  CueService cues(settings_);
  const auto start = Clock::now();
  cues.Affirmative();
  cues.Negative();
  // Even a file that does not exist is logged as a file cue.
  cues.File(CueKind::kPreview, folder_.File("missing.wav"));
  cues.EndOfCopy();  // no theme, no fallback
  EXPECT_TRUE(cues.WaitForFiles(5000));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "affirmative file " + short_file_,
                            "negative tone 440.00 1 4",
                            "preview file " + folder_.File("missing.wav"),
                            "end-of-copy beep",
                        }));
}

TEST_F(CueServiceTest, TheProgramsOwnSoundsPlay) {
  // Each shipped sound must resolve in the program's sounds folder and open in the media player
  // with a length between 100 and 1000 ms.
  settings_.sounds_folder = ORB_SOURCE_DIR "/app/resources/accesori/sonidos";
  CueService cues(settings_);
  for (const char* name : {"afirmativo.wav", "negativo.wav", "fin_copia.wav", "campana.wav"}) {
    SCOPED_TRACE(name);
    const std::string file = cues.SoundFile(name);
    ASSERT_FALSE(file.empty());
    platform::MediaPlayer player;
    ASSERT_TRUE(player.Open(file)) << player.ErrorText();
    EXPECT_GT(player.Length(), 100);
    EXPECT_LT(player.Length(), 1000);
  }
}

TEST_F(CueServiceTest, TonesReallyPlayAcrossTheRange) {
  // 110 Hz and 4000 Hz images (6050 and 220000 Hz) both reach the device.
  unsetenv("ORBALINE_CUE_LOG");
  CueService cues(settings_);
  for (double hz : {110.0, 880.0, 4000.0}) {
    EXPECT_TRUE(MakeSound(settings_.wave_form, hz, cues.Volume())) << hz;
    cues.Tone(CueKind::kProgress, 2, hz);
  }
  EXPECT_TRUE(LogLines().empty());
}

}  // namespace
}  // namespace audio
