/*
 * Checks both encoders against fixed codes for zero, the two extremes and ±1000, and checks that
 * codes never fall as the magnitude grows.
 */
#include "speech/output/g711.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

TEST(G711Test, KnownCodes) {
  struct Case {
    int16_t sample;
    uint8_t mu;
    uint8_t a;
  };
  const Case cases[] = {
      {0, 0xFF, 0xD5},     {-1, 0x7E, 0x55},   {32767, 0x80, 0xAA},
      {-32768, 0x00, 0x2A}, {1000, 0xCE, 0xFA}, {-1000, 0x4E, 0x7A},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MuLawOf(c.sample), c.mu) << c.sample;
    EXPECT_EQ(ALawOf(c.sample), c.a) << c.sample;
  }
}

// Larger samples never get a code for a smaller magnitude.
TEST(G711Test, CodesFollowTheMagnitude) {
  // Mu-law codes are stored inverted, so this turns a code back into a level where larger means
  // louder; aLevel undoes the 0x55 mask and drops the sign bit.
  auto muLevel = [](int16_t s) { return 0x7F - (MuLawOf(s) & 0x7F); };
  auto aLevel = [](int16_t s) { return (ALawOf(s) ^ 0x55) & 0x7F; };
  // 32767 is 7 × 4681, so the last `next` is exactly 32767 and never wraps.
  for (int s = 0; s < 32767; s += 7) {
    const auto here = static_cast<int16_t>(s);
    const auto next = static_cast<int16_t>(s + 7);
    EXPECT_LE(muLevel(here), muLevel(next)) << s;
    EXPECT_LE(aLevel(here), aLevel(next)) << s;
  }
}

}  // namespace
}  // namespace vox
