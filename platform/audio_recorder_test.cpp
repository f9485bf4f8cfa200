/*
 * Records half a second from a live test tone at 11025 Hz, then reads the WAV header bytes to
 * check rate, channel count, bit depth and data size. It also compares that length with
 * SoundLengthMs. The test ends with a missing file and a source description that names no element.
 */
#include "platform/audio_recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/sound_length.h"

namespace platform {
namespace {

std::string Temp(const char* name) {
  return (std::filesystem::path(testing::TempDir()) / (std::to_string(getpid()) + name)).string();
}

uint32_t U32(const std::string& b, size_t at) {
  uint32_t v = 0;
  // Little-endian 32-bit read: bytes at+3 down to at are shifted in, so 11 2B 00 00 gives 0x2B11 =
  // 11025.
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

TEST(AudioRecorder, RecordsSixteenBitMonoAtTheRateAskedUntilStopped) {
  setenv("ORBALINE_AUDIO_SOURCE", "audiotestsrc is-live=true", 1);
  const std::string path = Temp("rec.wav");
  AudioRecorder recorder;
  ASSERT_TRUE(recorder.Start(path, 11025)) << recorder.ErrorText();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // a live source: the take lasts this long
  ASSERT_TRUE(recorder.Stop()) << recorder.ErrorText();
  std::ifstream in(path, std::ios::binary);
  const std::string b(std::istreambuf_iterator<char>(in), {});
  ASSERT_GE(b.size(), 44u);
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  EXPECT_EQ(U32(b, 24), 11025u);
  EXPECT_EQ(static_cast<unsigned char>(b[22]), 1);   // mono
  EXPECT_EQ(static_cast<unsigned char>(b[34]), 16);  // bits
  // The size is written (wavenc may add a small chunk after the samples).
  EXPECT_EQ(b.substr(36, 4), "data");
  // The data size cannot exceed the bytes after the 44-byte header, and at most 64 bytes may trail
  // the samples.
  EXPECT_LE(U32(b, 40), b.size() - 44);
  EXPECT_GE(U32(b, 40) + 64, b.size() - 44);
  // Two bytes per mono sample: a data size of 11025 gives 11025 / 2 / 11025.0 = 0.5 s.
  const double seconds = U32(b, 40) / 2 / 11025.0;
  EXPECT_NEAR(seconds, 0.5, 0.2);
  EXPECT_NEAR(SoundLengthMs(path), seconds * 1000, 20);
  std::filesystem::remove(path);

  EXPECT_EQ(SoundLengthMs(Temp("missing.wav")), -1);
  setenv("ORBALINE_AUDIO_SOURCE", "nosuchelement", 1);
  // A source that does not parse makes Start fail and leaves an error text.
  EXPECT_FALSE(recorder.Start(path, 11025));
  EXPECT_FALSE(recorder.ErrorText().empty());
  unsetenv("ORBALINE_AUDIO_SOURCE");
}

}  // namespace
}  // namespace platform
