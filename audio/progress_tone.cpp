/*
 * Next answers the current tone, then steps on, restarting just above the start once at the top.
 */
#include "audio/progress_tone.h"

#include <cmath>

namespace audio {

const double ProgressTone::kQuarterSemitone = std::pow(kSemitone, 0.25);

double ProgressTone::Next() {
  const double play = hz_;
  if (hz_ >= kTopHz) hz_ = kStartHz;
  hz_ *= step_;
  return play;
}

}  // namespace audio
