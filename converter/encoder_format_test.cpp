/*
 * Checks the encoder record byte by byte for each rate and resample choice, including the -1
 * choice that quadruples both rates, and checks that the buffer sizes hold whole chunks.
 */
#include "converter/encoder_format.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using converter::EncoderFormatFor;
using converter::MakeEncoderConfig;

// Copies four bytes at `offset`, checking fields by their position rather than by member name.
int32_t At(const BE_CONFIG& config, size_t offset) {
  int32_t value;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(&config) + offset, 4);
  return value;
}

struct Case {
  int synthesis_rate, resample, kbps;
  int32_t input, output;
  bool expand;
};

// The record as the encoder library reads it, byte offset by byte offset.
TEST(EncoderConfig, RecordCarriesRatesModeAndBitRateAtTheirOffsets) {
  const Case cases[] = {
      {11025, 0, 48, 11025, 11025, false},
      {8000, 0, 40, 8000, 8000, false},
      {11025, 22050, 56, 11025, 22050, false},  // resampled by the encoder, not here
      {8000, 11025, 32, 8000, 11025, false},
      {8000, -1, 64, 32000, 32000, true},
      {11025, -1, 128, 44100, 44100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.synthesis_rate << " resample " << c.resample);
    auto format = EncoderFormatFor(c.synthesis_rate, c.resample);
    EXPECT_EQ(format.expand_by_four, c.expand);
    BE_CONFIG config = MakeEncoderConfig(format, c.kbps);
    // An ASSERT ends the whole test, because with another record size every offset below would be
    // wrong.
    ASSERT_EQ(sizeof config, 332u);
    EXPECT_EQ(At(config, 0), 256);
    EXPECT_EQ(At(config, 4), 1);
    EXPECT_EQ(At(config, 8), 332);
    EXPECT_EQ(At(config, 12), c.input);
    EXPECT_EQ(At(config, 16), c.output);
    EXPECT_EQ(At(config, 20), 3);
    EXPECT_EQ(At(config, 24), c.kbps);
    EXPECT_EQ(At(config, 60), -1);
    // All other words up to 76 stay zero from the memset; only offset 60 is set to -1.
    for (size_t offset : {28, 32, 36, 40, 44, 48, 52, 56, 64, 68, 72}) EXPECT_EQ(At(config, offset), 0) << offset;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&config);
    for (size_t i = 76; i < 332; ++i) ASSERT_EQ(bytes[i], 0) << i;
  }
}

TEST(EncoderConfig, BufferSizesAreWholeChunksInThirtySeconds) {
  auto sizes = converter::ComputeEncoderSizes(576, 8000, 11025);
  EXPECT_EQ(sizes.chunks_per_buffer, 574u);  // 330750 / 576
  EXPECT_EQ(sizes.buffer_samples, 574u * 576);
  // 574 * 576 / 2 = 165312 bytes exceeds the 8000-byte chunk maximum, so half the buffer wins.
  EXPECT_EQ(sizes.mp3_capacity, 574u * 576 / 2);

  // 8000 * 30 = 240000, and dividing by 1152 truncates to 208.
  sizes = converter::ComputeEncoderSizes(1152, 9000, 8000);
  EXPECT_EQ(sizes.chunks_per_buffer, 208u);
  EXPECT_EQ(sizes.buffer_samples, 208u * 1152);
}

}  // namespace
