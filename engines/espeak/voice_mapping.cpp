#include "engines/espeak/voice_mapping.h"

#include <algorithm>
#include <cmath>

namespace engines::espeak {
namespace {

// Ordered from the highest formants (smallest head) to the lowest, then old.
// The middle of the male family is the language's own voice, unchanged.
constexpr const char* kMale[] = {"m4", "m6", "", "m3", "m5", "grandpa"};
constexpr const char* kFemale[] = {"f3", "f4", "f2", "f1", "f5", "grandma"};
constexpr int kHeadBounds[] = {20, 40, 60, 75, 85};  // upper bounds of the first five

int SpeedToWordsPerMinute(int raw) {
  const double r = std::clamp(raw, 0, 250);
  return static_cast<int>(r * 1.406 + 70.25 + r * r * 0.014 + 0.5);
}

}  // namespace

const char* VariantFor(int gender, int head_size) {
  const auto& family = gender ? kFemale : kMale;
  int index = 0;
  while (index < 5 && head_size >= kHeadBounds[index]) ++index;
  return family[index];
}

EspeakVoice MapVoice(const std::string& language, const VoiceSettings& s) {
  EspeakVoice v;
  const std::string variant = VariantFor(s.Item(ENGINE_ITEM_VG), s.Item(ENGINE_ITEM_VH));
  v.name = variant.empty() ? language : language + "+" + variant;
  v.rate = std::clamp(SpeedToWordsPerMinute(s.Item(ENGINE_ITEM_VS)), 80, 450);
  v.pitch = std::clamp(s.Item(ENGINE_ITEM_VB), 0, 100);
  v.range = std::clamp(s.Item(ENGINE_ITEM_VF) + (s.Item(ENGINE_ITEM_VY) - 50) / 2, 0, 100);
  v.volume = std::clamp(s.Item(ENGINE_ITEM_VV) * 2, 0, 200);
  v.word_gap = std::clamp(s.Item(ENGINE_ITEM_VR) / 10, 0, 10);
  return v;
}

}  // namespace engines::espeak
