/*
 * Compares the values to send with the instance's sent mirrors and calls the synthesizer only for
 * those that differ, or for all of them when resendAll is set. The sample rate goes first, through
 * ApplySampleRate, which registers the current output again at the new rate instead of setting an
 * item. The environment parameters follow in kSentParams order, then the voice values. Mirrors are
 * updated value by value, so after a failure a later call sends whatever they do not yet hold.
 */
#include "speech/instance/send_parameters.h"

#include "speech/common/synth_result.h"
#include "speech/instance/output_route.h"
#include "speech/output/audio_format.h"
#include "speech/synth/synth_operations.h"

namespace vox {
namespace {

constexpr int kEnvironmentType = 0;
constexpr int kVoiceType = 1;

// Pairs an instance parameter index with the environment item number the synthesizer takes it as.
struct ParamItem {
  int param;
  int item;
};
// The order in which the parameters go over.
constexpr ParamItem kSentParams[] = {{ParamTs, 0},           {ParamDa, 3},       {ParamPp, 13},
                                     {ParamEngineSwitch, 4}, {ParamLanguage, 2}, {ParamTy, 1}};

// Sets the current output up again for the rate of `rateParam`.
int ApplySampleRate(VoxInstance& instance, int32_t rateParam) {
  // 0 gives 8000 Hz and any other value 11025 Hz.
  const int rate = rateParam == 0 ? 8000 : 11025;
  Synthesizer* synth = instance.synthesizer;
  switch (instance.outputMode) {
    case kOutputAudio: {
      AudioFormat format = InstanceAudioFormat(instance);
      format.rate = rate;
      return RecordResult(instance, voxNewAudioFormat2(synth, &format));
    }
    // The client's buffer is registered again unchanged; sampleBufferSize counts 16-bit samples,
    // so the byte count is twice it.
    case kOutputSamples: {
      const SampleFormat format{0, rate, 16};
      return RecordResult(instance,
                          voxRegisterSampleBuffer2(synth, instance.sampleBuffer,
                                                   instance.sampleBufferSize * 2, &format));
    }
    default:  // phoneme text has no rate
      return kSynthOk;
  }
}

}  // namespace

int SendParameters(VoxInstance& instance, const ParamValues& params, const VoiceRecord& voice) {
  const bool all = instance.resendAll;
  ParamValues& sent = instance.mirror.SentParams();
  if (all || params[ParamSampleRate] != sent[ParamSampleRate]) {
    // A refused rate leaves the mirror unchanged, so the next call tries again; the items below
    // are still sent.
    if (ApplySampleRate(instance, params[ParamSampleRate]) == kSynthOk) {
      sent[ParamSampleRate] = params[ParamSampleRate];
    }
  }
  for (const ParamItem& entry : kSentParams) {
    const int32_t value = params[entry.param];
    // An unchanged value costs no synthesizer call unless everything is being resent.
    if (!all && value == sent[entry.param]) continue;
    const int result = RecordResult(
        instance, voxSetParam2(instance.synthesizer, kEnvironmentType, entry.item, value));
    // Returning here leaves resendAll set and every later entry, including all voice values,
    // unsent.
    if (result != kSynthOk) return result;
    sent[entry.param] = value;
  }
  VoiceRecord& sentVoice = instance.mirror.SentVoice();
  for (int param = 0; param < kVoiceParamCount; ++param) {
    const int32_t value = voice.params[param];
    if (!all && value == sentVoice.params[param]) continue;
    sentVoice.params[param] = value;
    const int result = RecordResult(
        instance, voxSetParam2(instance.synthesizer, kVoiceType, kFirstVoiceItem + param, value));
    if (result != kSynthOk) return result;
  }
  // Cleared only after every value went over.
  instance.resendAll = false;
  return kSynthOk;
}

int SendParameters(VoxInstance& instance) {
  return SendParameters(instance, instance.mirror.Params(), instance.mirror.ActiveVoice());
}

}  // namespace vox
