/*
 * Tests MediaPlayer on generated WAV tones played through a fakesink with sync=true, so playback
 * runs at real-time pace without a sound device. Each test gets its own folder, named after the
 * test and the process id. SetUp sets the sink variable; TearDown removes it and the folder.
 */
#include "platform/media_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

class MediaPlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("ORBALINE_AUDIO_SINK", "fakesink sync=true", 1);
    folder_ = std::filesystem::path(testing::TempDir()) /
              ("media_player_" + std::string(testing::UnitTest::GetInstance()
                                                 ->current_test_info()->name()) +
               "_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    unsetenv("ORBALINE_AUDIO_SINK");
    std::filesystem::remove_all(folder_);
  }

  // A 16-bit mono 22050 Hz WAV file of a 440 Hz tone lasting `ms`.
  std::string WriteTone(const std::string& name, int ms) {
    // 400 ms gives 22050 × 400 / 1000 = 8820 samples, which is 17640 data bytes at two bytes each.
    const std::uint32_t samples = 22050u * ms / 1000;
    const std::uint32_t bytes = samples * 2;
    std::ofstream out(folder_ / name, std::ios::binary);
    auto put = [&out](std::uint32_t v, int size) {
      for (int b = 0; b < size; ++b) out.put(static_cast<char>(v >> (8 * b)));
    };
    out << "RIFF";
    // The RIFF size counts everything after these first 8 bytes: 36 header bytes plus the data.
    put(36 + bytes, 4);
    out << "WAVEfmt ";
    put(16, 4);
    // These fields are PCM format 1, 1 channel, 22050 Hz, a byte rate of 44100 (22050 × 2), a
    // block of 2 bytes and 16 bits per sample. All are written little-endian by `put`.
    put(1, 2);
    put(1, 2);
    put(22050, 4);
    put(44100, 4);
    put(2, 2);
    put(16, 2);
    out << "data";
    put(bytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
      // Amplitude 8000 stays well inside the 16-bit range. Casting through int16_t to uint16_t
      // keeps the two's-complement bits of negative samples.
      put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * i / 22050))), 2);
    }
    return (folder_ / name).string();
  }

  std::filesystem::path folder_;
};

TEST_F(MediaPlayerTest, PlaysAFileToItsEndInRealTime) {
  const std::string file = WriteTone("tone.wav", 400);
  MediaPlayer player;
  ASSERT_TRUE(player.Open(file)) << player.ErrorText();
  // The length of a WAV file is known once it has prerolled, before playing starts.
  EXPECT_NEAR(player.Length(), 400, 2);
  EXPECT_EQ(player.Position(), 0);
  EXPECT_FALSE(player.AtEnd());
  const auto start = Clock::now();
  ASSERT_TRUE(player.Play());
  EXPECT_TRUE(player.WaitForEnd(5000));
  // A 400 ms tone cannot end much sooner than 400 ms, because the synced sink paces it by the
  // clock.
  EXPECT_GE(MsSince(start), 350);  // the sink keeps the clock
  EXPECT_TRUE(player.AtEnd());
  EXPECT_TRUE(player.ErrorText().empty());
}

TEST_F(MediaPlayerTest, PauseSeekAndVolume) {
  const std::string file = WriteTone("tone.wav", 1000);
  MediaPlayer player;
  ASSERT_TRUE(player.Open(file)) << player.ErrorText();
  // The seek happens while the file is still paused after Open.
  ASSERT_TRUE(player.Seek(600));
  EXPECT_NEAR(player.Position(), 600, 5);
  EXPECT_TRUE(player.SetVolume(0.25));
  ASSERT_TRUE(player.Play());
  EXPECT_FALSE(player.WaitForEnd(150));
  ASSERT_TRUE(player.Pause());
  const long long paused_at = player.Position();
  // The player started at 600 and played for about 150 ms, so it should be past 650.
  EXPECT_GE(paused_at, 650);
  EXPECT_FALSE(player.WaitForEnd(300));  // a paused player does not reach its end
  EXPECT_NEAR(player.Position(), paused_at, 5);
  ASSERT_TRUE(player.Play());
  EXPECT_TRUE(player.WaitForEnd(3000));

  // Played to the end, it can be started again from the top.
  ASSERT_TRUE(player.Seek(800));
  ASSERT_TRUE(player.Play());
  EXPECT_FALSE(player.AtEnd());
  EXPECT_TRUE(player.WaitForEnd(3000));
}

TEST_F(MediaPlayerTest, FilesThatCannotBePlayed) {
  std::ofstream(folder_ / "text.wav") << "not a sound at all, just words";
  const std::string tone = WriteTone("tone.wav", 100);
  MediaPlayer player;
  EXPECT_FALSE(player.Open((folder_ / "missing.wav").string()));
  EXPECT_FALSE(player.ErrorText().empty());
  EXPECT_FALSE(player.IsOpen());
  EXPECT_FALSE(player.Open((folder_ / "text.wav").string()));
  EXPECT_FALSE(player.IsOpen());
  // Play without an open file fails in SetState.
  EXPECT_FALSE(player.Play());
  EXPECT_EQ(player.Position(), -1);
  EXPECT_EQ(player.Length(), -1);
  // With nothing open, AtEnd reports true.
  EXPECT_TRUE(player.AtEnd());

  // A sink that does not exist or cannot open its device.
  setenv("ORBALINE_AUDIO_SINK", "no_such_element", 1);
  EXPECT_FALSE(player.Open(tone));
  setenv("ORBALINE_AUDIO_SINK", "alsasink device=no_such_alsa_device", 1);
  const auto start = Clock::now();
  EXPECT_FALSE(player.Open(tone));
  // A sink that cannot open its device must fail on the state change or the bus error, well before
  // the 5-second preroll timeout.
  EXPECT_LT(MsSince(start), 2000);
}

}  // namespace
}  // namespace platform
