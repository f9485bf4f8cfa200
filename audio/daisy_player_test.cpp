#include "audio/daisy_player.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/test_folder.h"

namespace audio {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A real MP3 of a book (32 s, 32 kbps).
const std::string kBookMp3 = std::string(ORB_SHARED_DIR) + "/corpus/daisy/es-amis-bienvenida/1_AMIS.mp3";

#define SKIP_WITHOUT_CORPUS()                                                    \
  if (!std::filesystem::exists(kBookMp3)) GTEST_SKIP() << "no corpus at " << kBookMp3

// A 16-bit mono 22050 Hz WAV file: a 440 Hz tone of `amplitude` lasting `ms`.
std::vector<unsigned char> ToneWav(int ms, int amplitude = 8000) {
  const std::uint32_t samples = 22050u * ms / 1000;
  std::vector<unsigned char> out;
  auto put = [&out](std::uint32_t v, int size) {
    for (int b = 0; b < size; ++b) out.push_back(static_cast<unsigned char>(v >> (8 * b)));
  };
  auto text = [&out](const char* s) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(s[i]));
  };
  text("RIFF");
  put(36 + samples * 2, 4);
  text("WAVE");
  text("fmt ");
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(22050, 4);
  put(44100, 4);
  put(2, 2);
  put(16, 2);
  text("data");
  put(samples * 2, 4);
  for (std::uint32_t i = 0; i < samples; ++i) {
    put(static_cast<std::uint16_t>(static_cast<std::int16_t>(amplitude * std::sin(2 * M_PI * 440 * i / 22050))), 2);
  }
  return out;
}

// The largest sample in the "data" chunk of a 16-bit WAV file.
int PeakOfWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t data = bytes.find("data");
  if (data == std::string::npos || data + 8 > bytes.size()) return -1;
  std::size_t size = 0;
  for (int b = 3; b >= 0; --b) size = size << 8 | static_cast<unsigned char>(bytes[data + 4 + b]);
  const std::size_t end = std::min(bytes.size(), data + 8 + size);
  int peak = 0;
  for (std::size_t i = data + 8; i + 1 < end; i += 2) {
    const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  (static_cast<unsigned char>(bytes[i + 1]) << 8));
    peak = std::max(peak, std::abs(static_cast<int>(sample)));
  }
  return peak;
}

// Polls like the reading mode's tick until the file stops or `limit` ms pass.
bool WaitStopped(DaisyPlayer& player, int limit) {
  const auto end = Clock::now() + milliseconds(limit);
  while (Clock::now() < end) {
    if (player.Mode() == PlayerMode::kStopped) return true;
    std::this_thread::sleep_for(milliseconds(20));
  }
  return false;
}

class DaisyPlayerTest : public testing::Test {
 protected:
  void SetUp() override { setenv("ORBALINE_AUDIO_SINK", "fakesink sync=true", 1); }
  void TearDown() override { unsetenv("ORBALINE_AUDIO_SINK"); }
  TestFolder folder_;
};

TEST_F(DaisyPlayerTest, StartsAClipAtItsPositionPausesStopsAndResumes) {
  SKIP_WITHOUT_CORPUS();
  DaisyPlayer player;
  ASSERT_TRUE(player.Open(kBookMp3)) << player.ErrorText();
  EXPECT_EQ(player.Mode(), PlayerMode::kStopped);
  EXPECT_EQ(player.Path(), kBookMp3);
  EXPECT_EQ(player.Position(), 0);

  ASSERT_TRUE(player.PlayFrom(12345));
  EXPECT_EQ(player.Mode(), PlayerMode::kPlaying);
  EXPECT_NEAR(player.Position(), 12345, 60);
  std::this_thread::sleep_for(milliseconds(600));  // the length of an MP3 comes once it plays
  EXPECT_NEAR(player.Position(), 12345 + 600, 150);
  EXPECT_NEAR(player.Length(), 32500, 1500);

  ASSERT_TRUE(player.Pause());
  EXPECT_EQ(player.Mode(), PlayerMode::kPaused);
  const long long paused_at = player.Position();
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_NEAR(player.Position(), paused_at, 5);
  EXPECT_FALSE(player.Pause());  // nothing to pause

  ASSERT_TRUE(player.Play());  // a pause resumes where it was
  EXPECT_EQ(player.Mode(), PlayerMode::kPlaying);
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_GT(player.Position(), paused_at + 150);

  player.Stop();  // the file stays open where it stopped
  EXPECT_EQ(player.Mode(), PlayerMode::kStopped);
  EXPECT_EQ(player.Path(), kBookMp3);
  const long long stopped_at = player.Position();
  ASSERT_TRUE(player.Play());
  EXPECT_NEAR(player.Position(), stopped_at, 60);

  // Starting earlier in the same file: an accurate seek back.
  ASSERT_TRUE(player.PlayFrom(2000));
  EXPECT_NEAR(player.Position(), 2000, 60);
  EXPECT_FALSE(player.Failed());

  player.Close();
  EXPECT_EQ(player.Mode(), PlayerMode::kClosed);
  EXPECT_EQ(player.Position(), -1);
  EXPECT_EQ(player.Path(), "");
  EXPECT_FALSE(player.Play());
}

TEST_F(DaisyPlayerTest, TheEndOfTheFileLeavesItStoppedAtItsLength) {
  SKIP_WITHOUT_CORPUS();
  DaisyPlayer player;
  ASSERT_TRUE(player.Open(kBookMp3));
  ASSERT_TRUE(player.PlayFrom(31500));
  ASSERT_TRUE(WaitStopped(player, 3000));
  EXPECT_FALSE(player.Failed());
  const long long length = player.Length();
  ASSERT_GT(length, 31500);
  EXPECT_EQ(player.Position(), length);  // the tick's "reached the end"
  EXPECT_EQ(player.Path(), kBookMp3);

  // Played again, it starts from the top.
  ASSERT_TRUE(player.Play());
  EXPECT_EQ(player.Mode(), PlayerMode::kPlaying);
  EXPECT_LT(player.Position(), 100);
}

TEST_F(DaisyPlayerTest, MissingOrUndecodableFilesDoNotOpen) {
  const std::string tone = folder_.Write("tone.wav", ToneWav(200));
  std::ofstream(folder_.File("words.mp3")) << "no sound in here, only words";
  DaisyPlayer player;
  for (const std::string& path : {folder_.File("missing.mp3"), folder_.File("words.mp3")}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(player.Open(tone));
    EXPECT_FALSE(player.Open(path));  // the file open before is closed either way
    EXPECT_EQ(player.Mode(), PlayerMode::kClosed);
    EXPECT_TRUE(player.Failed());
    EXPECT_FALSE(player.ErrorText().empty());
    EXPECT_EQ(player.Path(), "");
    EXPECT_FALSE(player.PlayFrom(0));
    EXPECT_EQ(player.Position(), -1);
    EXPECT_EQ(player.Length(), -1);
  }
  ASSERT_TRUE(player.Open(tone));  // a good file clears the failure
  EXPECT_FALSE(player.Failed());
}

TEST_F(DaisyPlayerTest, TheLevelScalesTheSoundAndStaysAcrossFiles) {
  const std::string tone = folder_.Write("tone.wav", ToneWav(300));
  struct Case {
    int level_set;
    int level;
    int peak;
  };
  // Level n plays at n/10 of the recorded 8000; out-of-range levels are
  // clamped. One player: each level is set with no file open and holds for
  // the next file from its first sound.
  DaisyPlayer player;
  EXPECT_EQ(player.Level(), 10);
  for (const Case& c : {Case{5, 5, 4000}, Case{0, 1, 800}, Case{15, 10, 8000}, Case{3, 3, 2400}}) {
    SCOPED_TRACE(c.level_set);
    const std::string out = folder_.File("out" + std::to_string(c.level_set) + ".wav");
    setenv("ORBALINE_AUDIO_SINK",
           ("audioconvert ! audio/x-raw,format=S16LE ! wavenc ! filesink location=" + out).c_str(), 1);
    player.SetLevel(c.level_set);
    EXPECT_EQ(player.Level(), c.level);
    ASSERT_TRUE(player.Open(tone));
    ASSERT_TRUE(player.Play());
    ASSERT_TRUE(WaitStopped(player, 3000));
    player.Close();
    EXPECT_NEAR(PeakOfWav(out), c.peak, c.peak / 50 + 2);
  }
}

// The reading mode's tick polls from the window's thread while commands come
// in; the threaded build checks the lock covers both.
TEST_F(DaisyPlayerTest, PollingWhileCommandsArriveFromAnotherThread) {
  const std::string first = folder_.Write("a.wav", ToneWav(800));
  const std::string second = folder_.Write("b.wav", ToneWav(800));
  DaisyPlayer player;
  std::atomic<bool> done{false};
  std::atomic<int> bad_answers{0};
  std::thread tick([&] {
    while (!done) {
      player.Mode();
      const long long position = player.Position();
      const long long length = player.Length();
      // Both files last 800 ms: anything else is a torn answer.
      if (position < -1 || position > 850 || (length != -1 && std::abs(length - 800) > 5)) ++bad_answers;
      std::this_thread::sleep_for(milliseconds(2));
    }
  });
  for (int round = 0; round < 4; ++round) {
    ASSERT_TRUE(player.Open(round % 2 ? second : first));
    ASSERT_TRUE(player.PlayFrom(100 * round));
    std::this_thread::sleep_for(milliseconds(30));
    player.SetLevel(round + 3);
    ASSERT_TRUE(player.Pause());
    ASSERT_TRUE(player.Play());
    player.Stop();
    ASSERT_TRUE(player.PlayFrom(700));
  }
  EXPECT_TRUE(WaitStopped(player, 3000));
  player.Close();
  done = true;
  tick.join();
  EXPECT_EQ(bad_answers, 0);
  EXPECT_EQ(player.Mode(), PlayerMode::kClosed);
}

}  // namespace
}  // namespace audio
