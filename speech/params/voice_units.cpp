/*
 * Converts the voice parameters that have physical units (2 pitch, 6 speed, 7 volume) between raw
 * and physical values. RawToPhysical clamps the raw value to its range, applies one of three
 * rising curves and truncates. PhysicalToRaw inverts this by bisection over the raw range and
 * picks the nearer neighbour, and VoicePhysicalRange converts the raw limits.
 */
#include "speech/params/voice_units.h"

#include <algorithm>
#include <cmath>

namespace vox {
namespace {

// Every raw value lies within 0..250, whatever the parameter.
constexpr int32_t kRawFloor = 0;
// Together with the parameter's own range, these bound the interval that PhysicalToRaw searches.
constexpr int32_t kRawCeiling = 250;

double PitchHz(double r) {
  return std::pow(2.0, r * 0.06306456) * 4.889761232 + 35.11023877 + 0.01;
}

double Speed(double r) { return r * 1.406 + 70.25 + r * r * 0.014 + 0.5; }

double Amplitude(double r) { return std::pow(1.11728696759, r); }

}  // namespace

// Pitch and volume use the default 0..100 range, so their raw values above 100 convert as if they
// were 100.
ValueRange VoiceRawRange(int voiceParam) {
  switch (voiceParam) {
    case 0: return {0, 1};
    case 6: return {0, 250};
    default: return {0, 100};
  }
}

bool HasPhysicalUnit(int voiceParam) {
  return voiceParam == 2 || voiceParam == 6 || voiceParam == 7;
}

ValueRange VoicePhysicalRange(int voiceParam) {
  ValueRange raw = VoiceRawRange(voiceParam);
  return {RawToPhysical(voiceParam, raw.min), RawToPhysical(voiceParam, raw.max)};
}

int32_t RawToPhysical(int voiceParam, int32_t raw) {
  if (!HasPhysicalUnit(voiceParam)) return raw;
  ValueRange range = VoiceRawRange(voiceParam);
  // For example, pitch raw 250 clamps to 100 and gives 422.
  double r = std::clamp(raw, range.min, range.max);
  double value = voiceParam == 2 ? PitchHz(r) : voiceParam == 6 ? Speed(r) : Amplitude(r);
  // Speed at r 50 is 70.3 + 70.25 + 35 + 0.5 = 176.05, which gives 176.
  return static_cast<int32_t>(value);  // truncation toward zero
}

int32_t PhysicalToRaw(int voiceParam, int32_t physical) {
  if (!HasPhysicalUnit(voiceParam)) return physical;
  ValueRange range = VoiceRawRange(voiceParam);
  int32_t lo = std::max(kRawFloor, range.min);
  int32_t hi = std::min(kRawCeiling, range.max);
  if (hi == lo) return lo;
  // The loop relies on the curves never falling. It keeps lo where the converted value is at most
  // `physical` and moves hi down past larger values, ending with lo and hi adjacent.
  while (hi - lo > 1) {
    int32_t mid = (lo + hi) / 2;
    if (physical < RawToPhysical(voiceParam, mid)) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  // Differences in 64 bits: a physical value near the int limits must not
  // overflow the comparison.
  int64_t above = int64_t{RawToPhysical(voiceParam, hi)} - physical;
  int64_t below = int64_t{physical} - RawToPhysical(voiceParam, lo);
  // A tie goes to lo. Speed 177 lies between 176 (r 50) and 178 (r 51), so it gives 50; speed 180
  // lies between 178 and 181 (r 52), so it gives 52.
  return above < below ? hi : lo;
}

}  // namespace vox
