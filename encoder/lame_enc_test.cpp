#include "encoder/lame_enc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "encoder/decoded_mp3.h"

namespace {

using encoder_testing::DecodeMp3;
using encoder_testing::ToneShare;
using encoder_testing::Tone;

BE_CONFIG MonoConfig(uint32_t in_rate, uint32_t out_rate, uint32_t kbps) {
  BE_CONFIG config;
  std::memset(&config, 0, sizeof config);
  config.dwConfig = BE_CONFIG_LAME;
  config.dwStructVersion = 1;
  config.dwStructSize = sizeof config;
  config.dwSampleRate = in_rate;
  config.dwReSampleRate = out_rate;
  config.nMode = BE_MP3_MODE_MONO;
  config.dwBitrate = kbps;
  config.bOriginal = -1;
  return config;
}

struct Encoded {
  BE_ERR error = BE_ERR_SUCCESSFUL;
  uint32_t chunk = 0;
  std::vector<uint8_t> mp3;
};

// Feeds the samples chunk by chunk, as the converter does, then flushes.
Encoded EncodeAll(const BE_CONFIG& config, const std::vector<int16_t>& samples) {
  Encoded result;
  uint32_t max_bytes = 0;
  HBE_STREAM stream = nullptr;
  result.error = beInitStream(&config, &result.chunk, &max_bytes, &stream);
  if (result.error != BE_ERR_SUCCESSFUL) return result;
  std::vector<uint8_t> out(max_bytes);
  uint32_t produced = 0;
  for (size_t at = 0; at < samples.size(); at += result.chunk) {
    uint32_t n = static_cast<uint32_t>(std::min<size_t>(result.chunk, samples.size() - at));
    result.error = beEncodeChunk(stream, n, samples.data() + at, out.data(), &produced);
    if (result.error != BE_ERR_SUCCESSFUL) break;
    result.mp3.insert(result.mp3.end(), out.begin(), out.begin() + produced);
  }
  if (result.error == BE_ERR_SUCCESSFUL) {
    result.error = beDeinitStream(stream, out.data(), &produced);
    result.mp3.insert(result.mp3.end(), out.begin(), out.begin() + produced);
  }
  beCloseStream(stream);
  return result;
}

class EncoderLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = encoder_testing::MakeTempFolder("lame_enc_test");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Save(const std::vector<uint8_t>& mp3, const std::string& name) {
    std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
    return path;
  }

  std::string folder_;
};

struct RateCase {
  uint32_t in_rate, out_rate, kbps;
  uint32_t frame;          // samples per chunk the library must announce
  uint32_t heard_kbps;     // the bit rate the stream really has
};

// Two seconds of a 440 Hz tone through every rate combination the converter
// uses: the decoded audio has the output rate, the input's length plus at most
// the stream's padding, the tone, and the bit rate (from the file size).
TEST_F(EncoderLibrary, EncodedToneDecodesBackAtTheOutputRateAndLength) {
  const RateCase cases[] = {
      {11025, 11025, 32, 576, 32}, {11025, 11025, 40, 576, 40}, {8000, 8000, 56, 576, 56},
      {11025, 22050, 48, 576, 48}, {8000, 22050, 40, 576, 40},  {22050, 11025, 32, 576, 32},
      {44100, 44100, 128, 1152, 128}, {32000, 32000, 64, 1152, 64},
      // MPEG-2.5 (8000 and 11025 Hz output) tops out at 64 kbit/s: LAME
      // lowers a higher request without any error.
      {11025, 11025, 96, 576, 64},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in_rate << " -> " << c.out_rate << " @ " << c.kbps);
    std::vector<int16_t> tone = Tone(440.0, c.in_rate, 2 * c.in_rate);
    Encoded encoded = EncodeAll(MonoConfig(c.in_rate, c.out_rate, c.kbps), tone);
    ASSERT_EQ(encoded.error, BE_ERR_SUCCESSFUL);
    EXPECT_EQ(encoded.chunk, c.frame);

    auto audio = DecodeMp3(Save(encoded.mp3, "tone.mp3"));
    ASSERT_TRUE(audio.ok) << audio.error;
    EXPECT_EQ(audio.sample_rate, c.out_rate);
    EXPECT_EQ(audio.channels, 1);
    const long expected = 2L * c.out_rate;
    const long frame_out = c.out_rate > 24000 ? 1152 : 576;
    // Without a length header the decoder keeps the end padding: the encoder's
    // look-ahead plus the rest of the last frame, under two frames in all.
    EXPECT_GE(static_cast<long>(audio.samples.size()), expected);
    EXPECT_LT(static_cast<long>(audio.samples.size()), expected + 2 * frame_out);
    EXPECT_GT(ToneShare(audio.samples, audio.sample_rate, 440.0), 0.9);

    double kbps = encoded.mp3.size() * 8.0 / 1000.0 / (audio.samples.size() / double(c.out_rate));
    EXPECT_NEAR(kbps, c.heard_kbps, c.heard_kbps * 0.06);
  }
}

TEST_F(EncoderLibrary, EmptyStreamStillFlushesCleanly) {
  Encoded encoded = EncodeAll(MonoConfig(11025, 11025, 32), {});
  EXPECT_EQ(encoded.error, BE_ERR_SUCCESSFUL);
}

TEST_F(EncoderLibrary, UnsetOutputRateKeepsTheInputRate) {
  // LAME alone would drop to 8000 Hz at 8 kbit/s.
  Encoded encoded = EncodeAll(MonoConfig(11025, 0, 8), Tone(300.0, 11025, 11025));
  ASSERT_EQ(encoded.error, BE_ERR_SUCCESSFUL);
  auto audio = DecodeMp3(Save(encoded.mp3, "keep.mp3"));
  ASSERT_TRUE(audio.ok) << audio.error;
  EXPECT_EQ(audio.sample_rate, 11025u);
}

TEST(EncoderLibraryErrors, RejectsRecordsAndCallsItCannotHonour) {
  uint32_t chunk = 0, bytes = 0;
  HBE_STREAM stream = nullptr;
  struct Case {
    const char* what;
    void (*spoil)(BE_CONFIG&);
    BE_ERR expected;
  } cases[] = {
      {"other record form", [](BE_CONFIG& c) { c.dwConfig = 1; }, BE_ERR_INVALID_FORMAT},
      {"short record", [](BE_CONFIG& c) { c.dwStructSize = 300; }, BE_ERR_INVALID_FORMAT},
      {"stereo", [](BE_CONFIG& c) { c.nMode = BE_MP3_MODE_STEREO; }, BE_ERR_INVALID_FORMAT_PARAMETERS},
      {"no input rate", [](BE_CONFIG& c) { c.dwSampleRate = 0; }, BE_ERR_INVALID_FORMAT_PARAMETERS},
      {"no bit rate", [](BE_CONFIG& c) { c.dwBitrate = 0; }, BE_ERR_INVALID_FORMAT_PARAMETERS},
  };
  for (const Case& c : cases) {
    BE_CONFIG config = MonoConfig(11025, 11025, 32);
    c.spoil(config);
    EXPECT_EQ(beInitStream(&config, &chunk, &bytes, &stream), c.expected) << c.what;
  }
  EXPECT_EQ(beInitStream(nullptr, &chunk, &bytes, &stream), BE_ERR_INVALID_FORMAT_PARAMETERS);

  BE_CONFIG config = MonoConfig(11025, 11025, 32);
  ASSERT_EQ(beInitStream(&config, &chunk, &bytes, &stream), BE_ERR_SUCCESSFUL);
  std::vector<int16_t> too_many(chunk + 1);
  std::vector<uint8_t> out(bytes);
  uint32_t produced = 0;
  // More than a chunk could overrun the caller's buffer: refused, not risked.
  EXPECT_EQ(beEncodeChunk(stream, chunk + 1, too_many.data(), out.data(), &produced),
            BE_ERR_INVALID_FORMAT_PARAMETERS);
  EXPECT_EQ(beEncodeChunk(nullptr, 1, too_many.data(), out.data(), &produced),
            BE_ERR_INVALID_HANDLE);
  EXPECT_EQ(beCloseStream(stream), BE_ERR_SUCCESSFUL);
  EXPECT_EQ(beCloseStream(nullptr), BE_ERR_INVALID_HANDLE);
}

}  // namespace
