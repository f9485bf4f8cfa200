/*
 * Reads the synthesizer's state back into an instance's mirror, which voxNew and voxReset use.
 * Both reading steps first refuse while speech is pending or paused, then read each item with
 * voxGetParam2 and stop at the first failed read. RefillVoices touches only the mirror and the
 * resend flag, so it does not depend on the synthesizer.
 */
#include "speech/instance/instance_reset.h"

#include "speech/common/synth_result.h"
#include "speech/synth/synth_operations.h"

namespace vox {
namespace {

// Type numbers passed to voxGetParam2: environment items and voice items.
constexpr int kEnvironmentType = 0;
constexpr int kVoiceType = 1;

// True (recording "engine busy") while speech is pending or paused.
bool RefuseWhileSpeaking(VoxInstance& instance) {
  // Only busy and paused count as speaking, and every other poll state lets the reset go on.
  const int state = voxPoll2(instance.synthesizer);
  if (state != kStateBusy && state != kStatePaused) return false;
  RecordError(instance, VOX_STATUS_ENGINE_BUSY);
  return true;
}

}  // namespace

bool ResetEnvironment(VoxInstance& instance) {
  if (RefuseWhileSpeaking(instance)) return false;
  // Each value is stored as soon as it is read. When a later item fails, the items before it are
  // already in the mirror and FinishEnvironmentReset is not reached.
  for (const EnvironmentItem& entry : kEnvironmentItems) {
    int32_t value = 0;
    if (voxGetParam2(instance.synthesizer, kEnvironmentType, entry.item, &value) != kSynthOk) {
      RecordError(instance, VOX_STATUS_BAD_PARAMETER);
      return false;
    }
    instance.mirror.SetStoredParam(entry.param, value);
  }
  instance.mirror.FinishEnvironmentReset();
  return true;
}

bool ResetActiveVoice(VoxInstance& instance) {
  if (RefuseWhileSpeaking(instance)) return false;
  // The whole voice is read into a local array first, so a failed read leaves the mirror's active
  // voice untouched.
  int32_t raw[kVoiceParamCount] = {};
  for (int param = 0; param < kVoiceParamCount; ++param) {
    if (voxGetParam2(instance.synthesizer, kVoiceType, kFirstVoiceItem + param, &raw[param]) !=
        kSynthOk) {
      RecordError(instance, VOX_STATUS_BAD_PARAMETER);
      return false;
    }
  }
  instance.mirror.AdoptActiveVoice(raw);
  return true;
}

void RefillVoices(VoxInstance& instance) {
  // Cleared because the refilled mirror is taken as matching the synthesizer, as the reset test
  // expects.
  instance.resendAll = false;
  instance.mirror.RefillUserVoices();
}

}  // namespace vox
