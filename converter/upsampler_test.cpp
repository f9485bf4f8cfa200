/*
 * Checks Upsampler::Expand: four points per input on the straight line from the previous sample,
 * with division truncating toward zero. The previous sample is kept between calls, so split
 * buffers match one whole buffer.
 */
#include "converter/upsampler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int16_t> Expand(converter::Upsampler& up, std::vector<int16_t> in) {
  std::vector<int16_t> out(4 * in.size());
  up.Expand(in.data(), in.size(), out.data());
  return out;
}

TEST(Upsampler, InterpolatesFromThePreviousSampleTruncatingTowardZero) {
  converter::Upsampler up;
  // From 0 (the run's start) to 100, then down to -7: d = -107 gives
  // 100 - 26, 100 - 53, 100 - 53 - 26, -7.
  EXPECT_EQ(Expand(up, {100, -7}),
            (std::vector<int16_t>{25, 50, 75, 100, 74, 47, 21, -7}));
}

TEST(Upsampler, CarriesThePreviousSampleAcrossBuffers) {
  converter::Upsampler whole, split;
  std::vector<int16_t> all = Expand(whole, {8, -8, 1000});
  std::vector<int16_t> first = Expand(split, {8, -8});
  std::vector<int16_t> second = Expand(split, {1000});
  first.insert(first.end(), second.begin(), second.end());
  EXPECT_EQ(first, all);
}

TEST(Upsampler, FullScaleStepsStayInRange) {
  converter::Upsampler up;
  Expand(up, {-32768});
  // From -32768 to 32767, d = 65535: d / 4 = 16383 and d / 2 = 32767. That gives -16385, -1,
  // 16382, and every point stays within 16 bits.
  EXPECT_EQ(Expand(up, {32767}), (std::vector<int16_t>{-16385, -1, 16382, 32767}));
  EXPECT_EQ(Expand(up, {-32768}), (std::vector<int16_t>{16384, 0, -16383, -32768}));
}

}  // namespace
