/*
 * Implements the client's reads and writes on the parameter mirror. Instance parameters pass the
 * range checks and the inversion of parameter 3. Voice parameters are checked against raw or
 * physical ranges depending on parameter 8. Voice numbers resolve to the active voice, the current
 * language's presets or the user voices, and the reset helpers rebuild these and copy them into
 * the sent mirrors.
 */
#include "speech/params/param_mirror.h"

#include <cstring>
#include <string_view>

#include "speech/params/voice_units.h"

namespace vox {
namespace {

bool IsVoiceParam(int voiceParam) { return voiceParam >= 0 && voiceParam < kVoiceParamCount; }

}  // namespace

ParamMirror::ParamMirror(const PresetTable& presets) : presets_(&presets) {
  // Starts at 1 (11025 Hz); FinishEnvironmentReset sets the same value again.
  params_[ParamSampleRate] = 1;
}

int32_t ParamMirror::GetParam(int param) const {
  if (!IsInstanceParam(param)) return -1;
  return ClientParamValue(param, params_[param]);
}

int32_t ParamMirror::SetParam(int param, int32_t value) {
  if (!AcceptsParamValue(param, value, *presets_)) return -1;
  // Read before the store, so the answer is the previous value as the client sees it, not the
  // inverted stored one.
  int32_t previous = GetParam(param);
  params_[param] = StoredParamValue(param, value);
  return previous;
}

int32_t ParamMirror::GetVoiceParam(int voice, int voiceParam) const {
  const VoiceRecord* record = Voice(voice);
  if (record == nullptr || !IsVoiceParam(voiceParam)) return -1;
  int slot = PhysicalSlot(voiceParam);
  // With physical units on, a parameter with a physical slot answers its stored physical value.
  // Other parameters, and every parameter with units off, answer the raw value.
  if (PhysicalUnits() && slot >= 0) return record->physical[slot];
  return record->params[voiceParam];
}

int32_t ParamMirror::SetVoiceParam(int voice, int voiceParam, int32_t value) {
  VoiceRecord* record = WritableVoice(voice);
  if (record == nullptr || !IsVoiceParam(voiceParam)) return -1;
  // A parameter with no physical unit is checked and stored raw even while physical units are on.
  bool physical = PhysicalUnits() && HasPhysicalUnit(voiceParam);
  ValueRange range = physical ? VoicePhysicalRange(voiceParam) : VoiceRawRange(voiceParam);
  if (!range.Contains(value)) return -1;
  int32_t previous = GetVoiceParam(voice, voiceParam);
  if (physical) {
    StorePhysicalValue(*record, voiceParam, value);
  } else {
    StoreRawValue(*record, voiceParam, value);
  }
  return previous;
}

bool ParamMirror::CopyVoice(int fromVoice, int toVoice) {
  const VoiceRecord* source = Voice(fromVoice);
  VoiceRecord* target = WritableVoice(toVoice);
  if (source == nullptr || target == nullptr) return false;
  // Only presets 1..8 must have a defined configuration value. The active and user voices copy
  // whatever they hold, so copying a voice onto itself succeeds.
  bool isPreset = fromVoice >= 1 && fromVoice < kFirstUserVoice;
  if (isPreset && source->defined != 1) return false;
  *target = *source;
  return true;
}

bool ParamMirror::GetVoiceName(int voice, char* buffer, int& errorToRecord) const {
  if (buffer == nullptr) {
    errorToRecord = kErrorBadParameter;
    return false;
  }
  const VoiceRecord* record = Voice(voice);
  if (record == nullptr) return false;
  // Copies the full kVoiceNameSize bytes of the record's name. An unknown voice returns false with
  // errorToRecord left alone.
  std::memcpy(buffer, record->name, kVoiceNameSize);
  return true;
}

bool ParamMirror::SetVoiceName(int voice, const char* name, int& errorToRecord) {
  if (name == nullptr) {
    errorToRecord = kErrorBadParameter;
    return false;
  }
  VoiceRecord* record = WritableVoice(voice);
  if (record == nullptr) return false;
  // Never read beyond the bytes that can be kept: the name need not be
  // terminated within them.
  vox::SetVoiceName(*record, std::string_view(name, ::strnlen(name, kVoiceNameLength)));
  return true;
}

void ParamMirror::FinishEnvironmentReset() {
  params_[ParamSynthMode] = 0;
  params_[ParamAnnotationsInText] = 0;
  params_[ParamSampleRate] = 1;
  params_[ParamPhysicalUnits] = 0;
  sentParams_ = params_;
}

void ParamMirror::AdoptActiveVoice(const int32_t (&raw)[kVoiceParamCount]) {
  std::memcpy(activeVoice_.params, raw, sizeof raw);
  RecomputePhysicalValues(activeVoice_);
  vox::SetVoiceName(activeVoice_, kActiveVoiceName);
  sentVoice_ = activeVoice_;
}

void ParamMirror::RefillUserVoices() {
  for (int n = 0; n < kUserVoiceCount; ++n) {
    userVoices_[n] = presets_->Preset(Language(), n + 1);
    vox::SetVoiceName(userVoices_[n], kUserVoiceName);
  }
}

const VoiceRecord* ParamMirror::Voice(int voice) const {
  if (voice == kActiveVoice) return &activeVoice_;
  // Presets come from the table for whatever language is set now, so changing parameter 9 changes
  // what voices 1..8 read.
  if (voice >= 1 && voice < kFirstUserVoice) return &presets_->Preset(Language(), voice);
  if (voice >= kFirstUserVoice && voice <= kLastVoice) return &userVoices_[voice - kFirstUserVoice];
  return nullptr;
}

VoiceRecord* ParamMirror::WritableVoice(int voice) {
  if (voice == kActiveVoice) return &activeVoice_;
  if (voice >= kFirstUserVoice && voice <= kLastVoice) return &userVoices_[voice - kFirstUserVoice];
  return nullptr;
}

}  // namespace vox
