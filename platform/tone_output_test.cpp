/*
 * Tests WAV parsing, resampling and playback of tone cues by building RIFF WAVE images in memory
 * instead of reading files. Wav writes the header fields from its arguments and Sine8 supplies
 * 8-bit sample data. Each test hands the image to ParseWavImage, ResampleForDevice or a
 * ToneOutput. The playback tests choose the device through ORBALINE_ALSA_DEVICE, which the fixture
 * clears before and after each of its tests.
 */
#include "platform/tone_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {
namespace {

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void Put16(std::vector<unsigned char>& out, std::uint16_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

void Tag(std::vector<unsigned char>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

// A RIFF WAVE image; `extra` chunks go before "fmt ".
std::vector<unsigned char> Wav(int format, int channels, int rate, int bits,
                               const std::vector<unsigned char>& data,
                               const std::vector<unsigned char>& extra = {}) {
  std::vector<unsigned char> out;
  Tag(out, "RIFF");
  // The RIFF size counts everything after itself: "WAVE" (4), the 24-byte fmt chunk and the 8-byte
  // data header make the 36, then come the extra chunks and the data.
  Put32(out, static_cast<std::uint32_t>(36 + extra.size() + data.size()));
  Tag(out, "WAVE");
  out.insert(out.end(), extra.begin(), extra.end());
  Tag(out, "fmt ");
  Put32(out, 16);
  Put16(out, static_cast<std::uint16_t>(format));
  Put16(out, static_cast<std::uint16_t>(channels));
  Put32(out, static_cast<std::uint32_t>(rate));
  // Byte rate and block align follow from the other fields; for example, 22050 Hz stereo 16-bit
  // gives 88200 bytes a second and 4-byte frames.
  Put32(out, static_cast<std::uint32_t>(rate * channels * bits / 8));
  Put16(out, static_cast<std::uint16_t>(channels * bits / 8));
  Put16(out, static_cast<std::uint16_t>(bits));
  Tag(out, "data");
  Put32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// `count` 8-bit samples of a sine of `hz` at `rate`.
std::vector<unsigned char> Sine8(double hz, int rate, int count) {
  std::vector<unsigned char> out(count);
  for (int i = 0; i < count; ++i) {
    // 8-bit WAV samples are unsigned around 128, and an amplitude of 100 keeps every value within
    // 28..228, so the cast never wraps.
    out[i] = static_cast<unsigned char>(128 + 100 * std::sin(2 * M_PI * hz * i / rate));
  }
  return out;
}

TEST(ParseWavImage, ReadsFormatAndData) {
  const std::vector<unsigned char> odd_chunk = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  struct Case {
    std::vector<unsigned char> image;
    int rate, bits, channels;
    std::size_t bytes;
  };
  // In the second case, 402 bytes of 16-bit stereo are 100.5 four-byte frames, and only the 100
  // whole frames (400 bytes) are expected. In the third case, the LIST chunk declares 3 bytes and
  // carries a pad byte, so the parser must skip 4 to reach "fmt ".
  const std::vector<Case> cases = {
      {Wav(1, 1, 48400, 8, Sine8(880, 48400, 1466)), 48400, 8, 1, 1466},
      {Wav(1, 2, 22050, 16, std::vector<unsigned char>(402)), 22050, 16, 2, 400},  // whole frames
      {Wav(1, 1, 8000, 8, {1, 2, 3}, odd_chunk), 8000, 8, 1, 3},  // padded chunk skipped
  };
  for (const Case& c : cases) {
    const std::optional<WavPcm> pcm = ParseWavImage(c.image);
    ASSERT_TRUE(pcm.has_value());
    EXPECT_EQ(pcm->rate, c.rate);
    EXPECT_EQ(pcm->bits, c.bits);
    EXPECT_EQ(pcm->channels, c.channels);
    EXPECT_EQ(pcm->bytes, c.bytes);
  }
  // A data chunk cut short plays what is there.
  std::vector<unsigned char> cut = Wav(1, 1, 8000, 8, std::vector<unsigned char>(100, 128));
  // This drops the last 40 of the 100 data bytes while the data header still claims 100, so 60
  // bytes should be reported.
  cut.erase(cut.end() - 40, cut.end());
  ASSERT_TRUE(ParseWavImage(cut).has_value());
  EXPECT_EQ(ParseWavImage(cut)->bytes, 60u);
}

TEST(ParseWavImage, RefusesWhatIsNotPlainPcm) {
  const std::vector<unsigned char> data(10, 128);
  std::vector<unsigned char> no_format;
  Tag(no_format, "RIFF");
  // The size is 22 because "WAVE" (4) plus the data header (8) plus 10 samples make 22; the image
  // has no fmt chunk at all.
  Put32(no_format, 22);
  Tag(no_format, "WAVE");
  Tag(no_format, "data");
  Put32(no_format, 10);
  no_format.insert(no_format.end(), data.begin(), data.end());
  std::vector<unsigned char> huge_chunk = Wav(1, 1, 8000, 8, data);
  // Bytes 16..19 hold the fmt chunk's length, which after these two writes reads 0x7F0000FF. That
  // is still positive as a signed 32-bit value, but it lies far past the 54-byte image.
  huge_chunk[16] = 0xFF;  // "fmt " length beyond the image
  huge_chunk[19] = 0x7F;
  const std::vector<std::vector<unsigned char>> bad = {
      {},
      {'R', 'I', 'F', 'F'},
      Wav(3, 1, 8000, 32, data),  // float samples
      Wav(1, 1, 8000, 24, data),
      Wav(1, 6, 8000, 8, data),
      Wav(1, 1, 0, 8, data),
      no_format,
      huge_chunk,
  };
  for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(ParseWavImage(bad[i])) << i;
  ToneOutput output;
  // bad[2] is the float image: Play must refuse it and leave a non-empty ErrorText.
  EXPECT_FALSE(output.Play(bad[2]));
  EXPECT_FALSE(output.ErrorText().empty());
}

class ToneOutputTest : public testing::Test {
 protected:
  void SetUp() override { unsetenv("ORBALINE_ALSA_DEVICE"); }
  void TearDown() override { unsetenv("ORBALINE_ALSA_DEVICE"); }
};

TEST_F(ToneOutputTest, DeviceNameComesFromTheEnvironment) {
  EXPECT_EQ(ToneOutput::DeviceName(), "default");
  setenv("ORBALINE_ALSA_DEVICE", "", 1);
  EXPECT_EQ(ToneOutput::DeviceName(), "default");
  setenv("ORBALINE_ALSA_DEVICE", "null", 1);
  EXPECT_EQ(ToneOutput::DeviceName(), "null");
}

TEST_F(ToneOutputTest, ResamplingKeepsDurationAndPitch) {
  struct Case {
    double hz;
    int rate;
    int count;
  };
  // A 4000 Hz cue is a 220 kHz image; a 110 Hz cue a 6050 Hz one.
  for (const Case& c : {Case{4000, 220000, 6666}, Case{110, 6050, 183}, Case{880, 48400, 1466}}) {
    SCOPED_TRACE(c.hz);
    // All three cases have 55 samples per period (220000/4000, 6050/110, 48400/880) and last about
    // 30 ms (6666/220000, 183/6050, 1466/48400 s), so each should keep that duration at the device
    // rate.
    const std::vector<unsigned char> image = Wav(1, 1, c.rate, 8, Sine8(c.hz, c.rate, c.count));
    const std::vector<std::int16_t> out = ResampleForDevice(*ParseWavImage(image));
    const double expected = static_cast<double>(c.count) * ToneOutput::kDeviceRate / c.rate;
    EXPECT_NEAR(static_cast<double>(out.size()), expected, 1.0);
    // Rising zero crossings in the middle half count the periods.
    int crossings = 0;
    // The window runs from a quarter to three quarters of the output, and the expected count is
    // the tone's frequency times that window's length in seconds at the device rate.
    const std::size_t from = out.size() / 4, to = out.size() * 3 / 4;
    // A rising crossing is a negative sample followed by a non-negative one, so the count works
    // only if the resampled output swings around zero.
    for (std::size_t i = from + 1; i < to; ++i) crossings += out[i - 1] < 0 && out[i] >= 0;
    const double periods = c.hz * (to - from) / ToneOutput::kDeviceRate;
    EXPECT_NEAR(crossings, periods, 1.5);
  }
}

TEST_F(ToneOutputTest, PlaysOnTheNullDeviceAndFailsQuietlyWithoutOne) {
  const std::vector<unsigned char> image = Wav(1, 1, 220000, 8, Sine8(4000, 220000, 6666));
  setenv("ORBALINE_ALSA_DEVICE", "null", 1);
  ToneOutput output;
  // The null device is expected to accept all three images, including one whose data chunk is
  // empty.
  EXPECT_TRUE(output.Play(image)) << output.ErrorText();
  EXPECT_TRUE(output.Play(Wav(1, 1, 6050, 8, Sine8(110, 6050, 183))));
  EXPECT_TRUE(output.Play(Wav(1, 1, 6050, 8, {})));  // nothing to play

  // A device name that does not exist must fail with an error text within one second.
  setenv("ORBALINE_ALSA_DEVICE", "no_such_alsa_device", 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(output.Play(image));
  EXPECT_FALSE(output.ErrorText().empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
}  // namespace platform
