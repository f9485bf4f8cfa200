/*
 * Keeps a VoiceRecord's raw parameters and its three physical values in step. PhysicalSlot maps
 * pitch base, speed and volume to slots 0..2 and every other parameter to -1. Writers of a raw
 * value convert it forward, writers of a physical value find the nearest raw value, and
 * RecomputePhysicalValues rebuilds all three slots from the raw values.
 */
#include "speech/params/voice_record.h"

#include <algorithm>
#include <cstring>

#include "speech/params/voice_units.h"

namespace vox {

int PhysicalSlot(int voiceParam) {
  switch (voiceParam) {
    case VoicePitchBase: return 0;
    case VoiceSpeed: return 1;
    case VoiceVolume: return 2;
    default: return -1;
  }
}

void SetVoiceName(VoiceRecord& voice, std::string_view name) {
  // A name ends at its first zero byte, as it would in the record.
  name = name.substr(0, std::min(name.find('\0'), name.size()));
  // The array holds kVoiceNameLength plus one byte, so a 40-byte name keeps 30 bytes and puts its
  // terminator at index 30.
  size_t length = std::min<size_t>(name.size(), kVoiceNameLength);
  std::memcpy(voice.name, name.data(), length);
  voice.name[length] = '\0';
}

void StoreRawValue(VoiceRecord& voice, int voiceParam, int32_t raw) {
  // voiceParam indexes params directly, so it must lie in 0..7.
  voice.params[voiceParam] = raw;
  int slot = PhysicalSlot(voiceParam);
  if (slot >= 0) voice.physical[slot] = RawToPhysical(voiceParam, raw);
}

void StorePhysicalValue(VoiceRecord& voice, int voiceParam, int32_t physical) {
  int slot = PhysicalSlot(voiceParam);
  if (slot < 0) {
    // Without a unit, the physical value and the raw value are the same number.
    voice.params[voiceParam] = physical;
    return;
  }
  // The physical value is kept as given, not rounded to its raw value. Speed 177 stores raw 50,
  // although raw 50 converts to 176.
  voice.physical[slot] = physical;
  voice.params[voiceParam] = PhysicalToRaw(voiceParam, physical);
}

void RecomputePhysicalValues(VoiceRecord& voice) {
  for (int param : {VoicePitchBase, VoiceSpeed, VoiceVolume}) {
    voice.physical[PhysicalSlot(param)] = RawToPhysical(param, voice.params[param]);
  }
}

}  // namespace vox
