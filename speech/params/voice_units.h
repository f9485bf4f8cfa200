// Physical units of the voice parameters that have one: pitch in Hz, speed
// and amplitude. The engine works on raw values; clients may read and write
// these three in physical units instead.
#pragma once

#include <cstdint>

namespace vox {

struct ValueRange {
  int32_t min;
  int32_t max;
  bool Contains(int32_t value) const { return value >= min && value <= max; }
};

// Raw range of voice parameter 0..7 (the caller checks the number).
ValueRange VoiceRawRange(int voiceParam);

// True for voice parameters 2 (pitch), 6 (speed) and 7 (volume).
bool HasPhysicalUnit(int voiceParam);

// Range in physical units: the raw limits converted (pitch 40..422, speed
// 70..1297, volume 1..65535). Only for parameters with a physical unit.
ValueRange VoicePhysicalRange(int voiceParam);

// Physical value of a raw value: the raw value is first clamped to its raw
// range, the result truncated toward zero. Parameters without a physical unit
// give the raw value back unchanged.
int32_t RawToPhysical(int voiceParam, int32_t raw);

// The raw value whose physical value lies nearest to `physical` (bisection
// over the raw range). Parameters without a physical unit give the value back.
int32_t PhysicalToRaw(int voiceParam, int32_t physical);

}  // namespace vox
