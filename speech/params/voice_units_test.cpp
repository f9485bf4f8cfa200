#include "speech/params/voice_units.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

struct Conversion {
  int param;
  int32_t raw;
  int32_t physical;
};

TEST(VoiceUnitsTest, ConversionTable) {
  const Conversion table[] = {
      {2, 0, 40},  {2, 50, 78},   {2, 100, 422},   {2, 250, 422},
      {6, 0, 70},  {6, 50, 176},  {6, 100, 351},   {6, 250, 1297},
      {7, 0, 1},   {7, 50, 255},  {7, 100, 65535}, {7, 250, 65535},
      // Raw values are clamped to the raw range before converting.
      {2, -5, 40}, {6, 251, 1297}, {7, -1, 1},
  };
  for (const Conversion& c : table) {
    EXPECT_EQ(RawToPhysical(c.param, c.raw), c.physical) << "param " << c.param << " r " << c.raw;
  }
}

TEST(VoiceUnitsTest, ParametersWithoutUnitPassThrough) {
  for (int param : {0, 1, 3, 4, 5}) {
    EXPECT_FALSE(HasPhysicalUnit(param));
    EXPECT_EQ(RawToPhysical(param, 77), 77);
    EXPECT_EQ(PhysicalToRaw(param, 77), 77);
  }
}

TEST(VoiceUnitsTest, PhysicalRangesAreTheConvertedRawLimits) {
  EXPECT_EQ(VoicePhysicalRange(2).min, 40);
  EXPECT_EQ(VoicePhysicalRange(2).max, 422);
  EXPECT_EQ(VoicePhysicalRange(6).min, 70);
  EXPECT_EQ(VoicePhysicalRange(6).max, 1297);
  EXPECT_EQ(VoicePhysicalRange(7).min, 1);
  EXPECT_EQ(VoicePhysicalRange(7).max, 65535);
}

// The inverse of every converted raw value is a raw value with that same
// physical value; where no neighbour shares it, the raw value itself.
TEST(VoiceUnitsTest, InverseRoundTripsEveryRawValue) {
  for (int param : {2, 6, 7}) {
    ValueRange range = VoiceRawRange(param);
    for (int32_t r = range.min; r <= range.max; ++r) {
      int32_t p = RawToPhysical(param, r);
      int32_t back = PhysicalToRaw(param, p);
      ASSERT_EQ(RawToPhysical(param, back), p) << "param " << param << " r " << r;
      bool unique = (r == range.min || RawToPhysical(param, r - 1) != p) &&
                    (r == range.max || RawToPhysical(param, r + 1) != p);
      if (unique) {
        ASSERT_EQ(back, r) << "param " << param << " r " << r;
      }
    }
  }
}

TEST(VoiceUnitsTest, InverseTakesTheNearestRawValue) {
  // Speed: r 50 -> 176, r 51 -> 178 (51 * 1.406 + 70.25 + 36.414 + 0.5).
  EXPECT_EQ(RawToPhysical(6, 51), 178);
  EXPECT_EQ(PhysicalToRaw(6, 177), 50);  // a tie goes to the lower value
  EXPECT_EQ(PhysicalToRaw(6, 180), 52);
  // Values beyond the physical range give the raw limits.
  EXPECT_EQ(PhysicalToRaw(6, 0), 0);
  EXPECT_EQ(PhysicalToRaw(6, 5000), 250);
  EXPECT_EQ(PhysicalToRaw(7, INT32_MAX), 100);
  EXPECT_EQ(PhysicalToRaw(2, INT32_MIN), 0);
}

}  // namespace
}  // namespace vox
