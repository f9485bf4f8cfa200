/*
 * Tests ClipReader on sound files made on the spot: a sine tone written as MP3 by Mp3TrackWriter
 * or as a hand-built WAV file, then probed and read back in clips. The checks are frame counts for
 * a whole file, clips that tile it, a clip read again after a seek, and clips reaching past the
 * end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "audio/clip_reader.h"
#include "audio/mp3_track.h"

namespace audio {
namespace {

// Each process gets its own temporary folder, removed after every test.
class ClipAudio : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(testing::TempDir()) / ("clip_audio_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  static std::vector<int16_t> Tone(size_t frames, int rate) {
    std::vector<int16_t> s(frames);
    // A 440 Hz sine of amplitude 8000, well inside the 16-bit range.
    for (size_t i = 0; i < frames; ++i) s[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * i / rate));
    return s;
  }

  // A 44-byte header precedes the samples: the RIFF size is 36 plus the data bytes, and the fmt
  // chunk says PCM, one channel, 16 bits, two bytes per frame.
  std::string WriteWav(const std::string& name, const std::vector<int16_t>& samples, int rate) const {
    std::ofstream f(Path(name), std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    f << "RIFF";
    u32(36 + bytes);
    f << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    f << "data";
    u32(bytes);
    f.write(reinterpret_cast<const char*>(samples.data()), bytes);
    return Path(name);
  }

  // Only the frames handed to the sink are counted; the samples themselves are not checked.
  static size_t Frames(ClipReader& reader, const std::string& path, long long begin_us, long long end_us,
                       ClipReader::Result* result = nullptr) {
    size_t frames = 0;
    const auto r = reader.Read(path, begin_us, end_us, [&](const int16_t*, size_t n) { frames += n; });
    if (result) *result = r;
    return frames;
  }

  std::filesystem::path dir_;
};

TEST_F(ClipAudio, AnEncodedTrackDecodesToExactlyItsSamples) {
  constexpr int kRate = 22050;
  const std::vector<int16_t> tone = Tone(kRate * 3 + 123, kRate);  // not a whole number of frames
  Mp3TrackWriter writer;
  ASSERT_TRUE(writer.Open(Path("t.mp3"), kRate, 1, 32, {"Título “uno”", "Libro", 3}));
  ASSERT_TRUE(writer.Write(tone.data(), tone.size()));
  ASSERT_TRUE(writer.Close());
  EXPECT_FALSE(std::filesystem::exists(Path("t.mp3.part")));

  const auto format = ClipReader::Probe(Path("t.mp3"));
  ASSERT_TRUE(format);
  EXPECT_EQ(format->rate, kRate);
  EXPECT_EQ(format->channels, 1);
  EXPECT_EQ(format->kbps, 32);
  ClipReader reader;
  reader.SetOutput(kRate, 1);
  // Decoding to the end (-1) gives back exactly the 66273 frames written, so no decoder delay or
  // padding is handed.
  EXPECT_EQ(Frames(reader, Path("t.mp3"), 0, -1), tone.size());

  // The tag leads the file and holds the title in UTF-16 (little-endian after its mark).
  std::ifstream in(Path("t.mp3"), std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(bytes.substr(0, 3), "ID3");
  EXPECT_NE(bytes.find("TIT2"), std::string::npos);
  EXPECT_NE(bytes.find(std::string("\x1c\x20", 2)), std::string::npos);  // the opening quote U+201C
  EXPECT_NE(bytes.find("TRCK"), std::string::npos);
}

TEST_F(ClipAudio, ClipsThatMeetShareTheirSampleAndClipsPastTheEndClamp) {
  constexpr int kRate = 22050;
  for (const bool wav : {true, false}) {
    SCOPED_TRACE(wav ? "wav" : "mp3");
    const std::vector<int16_t> tone = Tone(kRate * 2, kRate);  // 2 s
    std::string path;
    if (wav) {
      path = WriteWav("a.wav", tone, kRate);
    } else {
      Mp3TrackWriter writer;
      ASSERT_TRUE(writer.Open(Path("a.mp3"), kRate, 1, 32, {}));
      ASSERT_TRUE(writer.Write(tone.data(), tone.size()));
      ASSERT_TRUE(writer.Close());
      path = Path("a.mp3");
    }
    ClipReader reader;
    reader.SetOutput(kRate, 1);
    // Three clips that tile the file at odd microseconds give all of it, once.
    size_t total = Frames(reader, path, 0, 333333) + Frames(reader, path, 333333, 1234567) +
                   Frames(reader, path, 1234567, 2000000);
    // At 22050 Hz the bounds round to samples 7350 and 27222 (333333 × 22050 + 500000, divided by
    // 10^6, gives 7350), and 2 s to 44100: 7350 + 19872 + 16878 = 44100.
    EXPECT_EQ(total, tone.size());
    // A clip read again (a note heard twice) comes back whole, after a seek.
    EXPECT_EQ(Frames(reader, path, 500000, 1000000), static_cast<size_t>(kRate / 2));
    ClipReader::Result result;
    // Samples 33075 to 88200 are asked for; the file ends at 44100, so 11025 come and the result
    // is kClamped.
    EXPECT_EQ(Frames(reader, path, 1500000, 4000000, &result), static_cast<size_t>(kRate / 2));
    EXPECT_EQ(result, ClipReader::Result::kClamped);
    // A clip starting at 66150, wholly past the end, hands nothing yet is still kClamped.
    EXPECT_EQ(Frames(reader, path, 3000000, 4000000, &result), 0u);
    EXPECT_EQ(result, ClipReader::Result::kClamped);
  }
  ClipReader reader;
  reader.SetOutput(kRate, 1);
  // A missing file fails the WAV check, so the MP3 path tries to open it and fails.
  EXPECT_EQ(reader.Read(Path("absent.mp3"), 0, -1, [](const int16_t*, size_t) {}), ClipReader::Result::kFailed);
}

}  // namespace
}  // namespace audio
