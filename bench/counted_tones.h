// Cues for the benchmark programs: nothing is played, tones are counted, the
// tone volume is kept, so the measured code runs as with the real service.
#pragma once

#include <string>

#include "audio/cues.h"

namespace bench {

class CountedTones : public audio::Cues {
 public:
  void Tone(audio::CueKind, int, double) override { ++tones; }
  void File(audio::CueKind, const std::string&) override {}
  void Beep(audio::CueKind) override {}
  int Volume() const override { return volume_; }
  void SetVolume(int volume) override { volume_ = volume; }
  void Affirmative() override {}
  void Negative() override {}
  void EndOfCopy() override {}
  int tones = 0;

 private:
  int volume_ = 3;
};

}  // namespace bench
