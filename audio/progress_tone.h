// The rising progress tone of long jobs: each item sounds one step higher,
// and the tone falls back to its start once it has reached the top, so a
// listener hears the work moving on. Knows only frequencies; the caller
// plays them.
#pragma once

namespace audio {

class ProgressTone {
 public:
  static constexpr double kStartHz = 170.0;
  static constexpr double kTopHz = 4000.0;
  static constexpr double kSemitone = 1.0594631;
  // The fourth root of a semitone: a quarter semitone per item.
  static const double kQuarterSemitone;

  explicit ProgressTone(double step = kQuarterSemitone) : step_(step) {}

  // The frequency to play for the next item; the tone then moves on.
  double Next();
  // Back to the start, as every job begins.
  void Reset() { hz_ = kStartHz; }
  double Current() const { return hz_; }

 private:
  double step_;
  double hz_ = kStartHz;
};

}  // namespace audio
