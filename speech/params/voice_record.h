// A voice: its name, the eight raw voice parameters and the physical values
// of the three that have a physical unit.
#pragma once

#include <cstdint>
#include <string_view>

namespace vox {

enum VoiceParam {
  VoiceGender = 0,
  VoiceParamH = 1,
  VoicePitchBase = 2,
  VoiceParamF = 3,
  VoiceParamR = 4,
  VoiceParamY = 5,
  VoiceSpeed = 6,
  VoiceVolume = 7,
};

inline constexpr int kVoiceParamCount = 8;
inline constexpr int kVoiceNameLength = 30;
inline constexpr int kVoiceNameSize = kVoiceNameLength + 1;
inline constexpr int kPhysicalValueCount = 3;

// Plain data, zero-filled when value-initialised, copied whole.
struct VoiceRecord {
  char name[kVoiceNameSize];
  int32_t params[kVoiceParamCount];
  uint8_t defined;  // 1 = the voice holds values
  int32_t physical[kPhysicalValueCount];  // of VoicePitchBase, VoiceSpeed, VoiceVolume
};

// Slot in VoiceRecord::physical of a voice parameter, or -1 when it has no
// physical unit.
int PhysicalSlot(int voiceParam);

// Stores at most kVoiceNameLength bytes of `name`, always terminated.
void SetVoiceName(VoiceRecord& voice, std::string_view name);

// Stores a raw value and recomputes the physical value of that parameter.
void StoreRawValue(VoiceRecord& voice, int voiceParam, int32_t raw);

// Stores a physical value as given and its nearest raw value; parameters
// without a physical unit store the value as raw.
void StorePhysicalValue(VoiceRecord& voice, int voiceParam, int32_t physical);

// Recomputes all three physical values from the raw parameters.
void RecomputePhysicalValues(VoiceRecord& voice);

}  // namespace vox
