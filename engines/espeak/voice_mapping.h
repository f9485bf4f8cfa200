// How the voice items map onto espeak-ng, each so that a higher value
// audibly means more:
//   vg  gender: 0 male, 1 female variant family;
//   vh  head size: picks the variant within the family, from the smallest
//       vocal tract (highest formants: a child) to the largest and oldest;
//   vb  base pitch -> pitch 0..100;
//   vf  pitch fluctuation -> pitch range 0..100, widened or narrowed by
//   vy  liveliness (50 neutral);
//   vr  rests -> extra pause between words, in 10 ms units (vr / 10);
//   vs  speed -> words per minute (the library's physical speed curve:
//       50 -> 176, 100 -> 351), within espeak-ng's 80..450;
//   vv  volume -> amplitude 0..200 (50 -> espeak-ng's normal 100).
#pragma once

#include <string>

#include "engines/common/voice_settings.h"

namespace engines::espeak {

struct EspeakVoice {
  std::string name;  // language ["+" variant], for espeak_SetVoiceByName
  int rate;
  int pitch;
  int range;
  int volume;
  int word_gap;

  bool operator==(const EspeakVoice&) const = default;
};

// The variant chosen for a gender and head size ("": the language's own).
const char* VariantFor(int gender, int head_size);

EspeakVoice MapVoice(const std::string& language, const VoiceSettings& settings);

}  // namespace engines::espeak
