// The twelve instance parameters and the values each accepts.
#pragma once

#include <cstdint>

#include "speech/params/preset_table.h"

namespace vox {

enum InstanceParam {
  ParamSynthMode = 0,          // 1 = text waits in the manual queue
  ParamAnnotationsInText = 1,  // 1 = text carries backquote annotations
  ParamTs = 2,
  ParamDa = 3,  // stored inverted
  ParamSpare4 = 4,
  ParamSampleRate = 5,  // 0 = 8000 Hz, 1 = 11025 Hz
  ParamSpare6 = 6,
  ParamEngineSwitch = 7,
  ParamPhysicalUnits = 8,  // 1 = voice pitch, speed and volume in physical units
  ParamLanguage = 9,       // language identifier
  ParamTy = 10,
  ParamPp = 11,
};

inline constexpr int kInstanceParamCount = 12;

// True for 0..11.
bool IsInstanceParam(int param);

// Whether `value` may be set for instance parameter `param` (0..11). The
// language must name an available preset block of languages 1..7, dialects
// 0..1.
bool AcceptsParamValue(int param, int32_t value, const PresetTable& presets);

// The value the client sees for a stored value, and back: parameter 3 is
// stored inverted (0 <-> 1); every other parameter is stored as given.
int32_t ClientParamValue(int param, int32_t stored);
int32_t StoredParamValue(int param, int32_t client);

}  // namespace vox
