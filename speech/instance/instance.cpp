/*
 * Turns synthesizer results and notifications into the instance's error state, and gives the texts
 * for error codes. RecordError is the one place that writes that state: lastError holds only the
 * latest code, while status gathers the bit of each code recorded until something clears it (16,
 * 32 and 2 give 50). RecordResult joins the mapping to the recording for callers that hand a
 * result straight back.
 */
#include "speech/instance/instance.h"

#include "speech/common/synth_result.h"

namespace vox {

void RecordError(VoxInstance& instance, int code) {
  instance.lastError = code;
  instance.status |= code;
}

// Several results share one code: four argument-like results all give the bad-parameter code, and
// three audio results give the audio-error code.
int ErrorCodeOfResult(int synthResult) {
  switch (synthResult) {
    case kSynthSystemError:
      return VOX_STATUS_SYSTEM_ERROR;
    case kSynthNoResources:
      return VOX_STATUS_RESOURCES_LOW;
    case kSynthBadArgument:
    case kSynthOutOfRange:
    case kSynthBadCodeSet:
    case kSynthBadSynthMode:
      return VOX_STATUS_BAD_PARAMETER;
    case kSynthAudioOpenFailed:
    case kSynthBadSampleFormat:
    case kSynthAudioRefused:
      return VOX_STATUS_AUDIO_ERROR;
    case kSynthBusy:
      return VOX_STATUS_ENGINE_BUSY;
    case kSynthAudioDeviceBusy:
      return VOX_STATUS_AUDIO_BUSY;
    case kSynthEngineRefused:
      return VOX_STATUS_ENGINE_ERROR;
    default:  // success, states, and the results that are not errors of the client's
      return 0;
  }
}

// Answers the synthesizer's result, not the error code, so a synthesizer call can be wrapped in
// place without changing what the caller returns.
int RecordResult(VoxInstance& instance, int synthResult) {
  if (int code = ErrorCodeOfResult(synthResult); code != 0) RecordError(instance, code);
  return synthResult;
}

// The paused code has a text here, although no synthesizer result maps to it in ErrorCodeOfResult.
const char* ErrorText(int code) {
  switch (code) {
    case VOX_STATUS_SYSTEM_ERROR:
      return "System error.";
    case VOX_STATUS_RESOURCES_LOW:
      return "System resources are low.";
    case VOX_STATUS_ENGINE_ERROR:
      return "Synthesis engine error.";
    case VOX_STATUS_AUDIO_ERROR:
      return "Audio device error.";
    case VOX_STATUS_BAD_PARAMETER:
      return "Invalid or out of range parameter.";
    case VOX_STATUS_ENGINE_BUSY:
      return "Synthesis engine is busy.";
    case VOX_STATUS_AUDIO_BUSY:
      return "Audio device busy.";
    case VOX_STATUS_ENGINE_PAUSED:
      return "Synthesis engine is paused.";
    default:
      return "";
  }
}

}  // namespace vox
