#include "audio/progress_tone.h"

#include <gtest/gtest.h>

namespace audio {
namespace {

TEST(ProgressTone, RisesAQuarterSemitoneAndFallsBackAfterTheTop) {
  ProgressTone tone;
  EXPECT_NEAR(tone.Next(), 170.0, 1e-9);
  EXPECT_NEAR(tone.Next(), 172.47, 0.005);
  EXPECT_NEAR(tone.Next(), 174.98, 0.005);
  EXPECT_NEAR(tone.Next(), 177.53, 0.005);

  // Walk to the top: the first tone at or above 4000 Hz is still played,
  // the next one starts again a step above 170.
  double last = 0;
  int items = 0;
  while (last < ProgressTone::kTopHz) {
    last = tone.Next();
    ASSERT_LT(++items, 1000);
  }
  EXPECT_LT(last, ProgressTone::kTopHz * ProgressTone::kQuarterSemitone);
  EXPECT_NEAR(tone.Next(), 172.47, 0.005);

  tone.Reset();
  EXPECT_DOUBLE_EQ(tone.Next(), 170.0);
}

TEST(ProgressTone, TheSearchVariantStepsAWholeSemitone) {
  ProgressTone tone(ProgressTone::kSemitone);
  tone.Next();
  EXPECT_NEAR(tone.Next(), 180.11, 0.005);
}

}  // namespace
}  // namespace audio
