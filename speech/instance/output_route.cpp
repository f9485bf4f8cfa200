/*
 * Switches an instance's speech between an audio target and a client sample buffer, keeping
 * outputMode, outputTarget and the buffer fields in step with what the synthesizer accepted. Each
 * setter copies those fields aside with Save and releases whatever the current mode holds. It then
 * registers the new route and, on any failure, puts the copied fields back with Restore.
 * outputMode changes only after the new route was accepted. The rate in both formats comes from
 * the sample rate parameter: 0 gives 8000 Hz and any other value 11025 Hz.
 */
#include "speech/instance/output_route.h"

#include <climits>

#include "speech/common/synth_result.h"
#include "speech/synth/synth_operations.h"

namespace vox {
namespace {

// The code set passed whenever a phoneme buffer is unregistered with a null buffer of size 0.
constexpr int kPhonemeCodeSet = 7;

void Save(VoxInstance& instance) {
  instance.savedOutputTarget = instance.outputTarget;
  instance.savedSampleBuffer = instance.sampleBuffer;
  instance.savedSampleBufferSize = instance.sampleBufferSize;
}

void Restore(VoxInstance& instance) {
  instance.outputTarget = instance.savedOutputTarget;
  instance.sampleBuffer = instance.savedSampleBuffer;
  instance.sampleBufferSize = instance.savedSampleBufferSize;
}

// Releases a client buffer route so that an audio output may be set.
int ReleaseClientBuffer(VoxInstance& instance) {
  // A null buffer of size 0 unregisters the client's sample buffer; the fields are cleared only
  // after the synthesizer accepted that, so a refusal returns first.
  if (instance.outputMode == kOutputSamples) {
    int result = RecordResult(
        instance, voxRegisterSampleBuffer2(instance.synthesizer, nullptr, 0, nullptr));
    if (result != kSynthOk) return result;
    instance.sampleBuffer = nullptr;
    instance.sampleBufferSize = 0;
  } else if (instance.outputMode == kOutputPhonemes) {
    // A phoneme buffer has no instance fields to clear; audio mode needs no release here because
    // the new audio format replaces it.
    return RecordResult(instance, voxRegisterPhonemeBuffer2(instance.synthesizer, nullptr, 0,
                                                            kPhonemeCodeSet));
  }
  return kSynthOk;
}

}  // namespace

AudioFormat InstanceAudioFormat(const VoxInstance& instance) {
  AudioFormat format;
  format.encoding = 0;
  format.bits = 0;
  // Any nonzero value picks 11025 Hz: 1 gives 11025 and 0 gives 8000.
  format.rate = instance.mirror.Params()[ParamSampleRate] == 0 ? 8000 : 11025;
  format.target = instance.outputTarget;
  return format;
}

int SetAudioOutput(VoxInstance& instance, const std::string& target) {
  Save(instance);
  // Longer targets are cut to kOutputTargetLength bytes; shorter ones are kept whole.
  instance.outputTarget = target.substr(0, kOutputTargetLength);
  int result = ReleaseClientBuffer(instance);
  if (result == kSynthOk) {
    const AudioFormat format = InstanceAudioFormat(instance);
    result = RecordResult(instance, voxNewAudioFormat2(instance.synthesizer, &format));
  }
  // Restore also brings back the previous outputTarget, so a refused target never stays in the
  // instance.
  if (result != kSynthOk) {
    Restore(instance);
    return result;
  }
  instance.outputMode = kOutputAudio;
  // The format just sent carried the current rate, so the sent mirror takes it and SendParameters
  // will not set the output up again for an unchanged rate.
  instance.mirror.SentParams()[ParamSampleRate] = instance.mirror.Params()[ParamSampleRate];
  return kSynthOk;
}

int SetSampleBufferOutput(VoxInstance& instance, int size, int16_t* buffer) {
  Synthesizer* synth = instance.synthesizer;
  Save(instance);
  instance.sampleBuffer = buffer;
  instance.sampleBufferSize = size;
  int result = kSynthOk;
  // Remembered before the release so that the audio output can be set up again if registering the
  // buffer fails.
  const bool hadAudio = instance.outputMode == kOutputAudio;
  if (hadAudio) {
    result = RecordResult(instance, voxDeleteAudioFormat2(synth));
  } else if (instance.outputMode == kOutputPhonemes) {
    result = RecordResult(instance, voxRegisterPhonemeBuffer2(synth, nullptr, 0, kPhonemeCodeSet));
  }
  const bool released = result == kSynthOk;
  if (released) {
    const SampleFormat format{0, instance.mirror.Params()[ParamSampleRate] == 0 ? 8000 : 11025,
                              16};
    // A size whose byte count does not fit is refused like an odd one.
    const int bytes = size > 0 && size <= INT_MAX / 2 ? size * 2 : -1;
    // Example: 4 samples go as 8 bytes, while 0, a negative size or one above INT_MAX / 2 go as
    // -1.
    result = RecordResult(instance, voxRegisterSampleBuffer2(synth, buffer, bytes, &format));
  }
  if (result != kSynthOk) {
    Restore(instance);
    // If deleting the audio format itself failed, the old output was never removed and needs no
    // setting up.
    if (released && hadAudio) {
      // Without this the instance would say "audio" and have no output.
      const AudioFormat previous = InstanceAudioFormat(instance);
      // Restore ran first, so this format names the previous target; the call's result is neither
      // recorded nor answered.
      voxNewAudioFormat2(synth, &previous);
    }
    return result;
  }
  // The mode changes only here, after the buffer was accepted.
  instance.outputMode = kOutputSamples;
  return kSynthOk;
}

int SetDefaultDeviceOutput(VoxInstance& instance) {
  // Set in the current parameters, so SetAudioOutput builds an 11025 Hz format and copies the
  // value into the sent mirror.
  instance.mirror.Params()[ParamSampleRate] = 1;
  return SetAudioOutput(instance, "-1");
}

}  // namespace vox
