// The instance's mirror of its parameters and voices: what the client set,
// and what was last handed to the synthesizer. The get/set/copy/name
// operations here change the mirror only; the values reach the synthesizer
// when text is next handed over.
//
// Voice numbers: 0 the active voice, 1..8 the presets of the current language
// and dialect (read-only), 9..16 the user voices.
#pragma once

#include <array>
#include <cstdint>

#include "speech/params/instance_params.h"
#include "speech/params/preset_table.h"
#include "speech/params/voice_record.h"

namespace vox {

inline constexpr int kActiveVoice = 0;
inline constexpr int kFirstUserVoice = 9;
inline constexpr int kLastVoice = 16;
inline constexpr int kUserVoiceCount = kLastVoice - kFirstUserVoice + 1;

// Error code recorded for a bad or out-of-range argument.
inline constexpr int kErrorBadParameter = 128;

inline constexpr char kActiveVoiceName[] = "Adult Male 1";
inline constexpr char kUserVoiceName[] = "User-Defined";

using ParamValues = std::array<int32_t, kInstanceParamCount>;

// Environment items read from the synthesizer at a reset, in reading order,
// with the parameter each one fills.
struct EnvironmentItem {
  int item;
  int param;
};
inline constexpr EnvironmentItem kEnvironmentItems[] = {
    {0, ParamTs}, {3, ParamDa}, {4, ParamEngineSwitch},
    {2, ParamLanguage}, {13, ParamPp}, {1, ParamTy}};

// The synthesizer's voice items 5..12 hold voice parameters 0..7.
inline constexpr int kFirstVoiceItem = 5;

class ParamMirror {
 public:
  // A fresh mirror: everything zero except the sample rate parameter (1).
  explicit ParamMirror(const PresetTable& presets);

  // The client's operations. Refusals give -1 (or false) and change nothing.
  int32_t GetParam(int param) const;
  int32_t SetParam(int param, int32_t value);  // previous value
  int32_t GetVoiceParam(int voice, int voiceParam) const;
  int32_t SetVoiceParam(int voice, int voiceParam, int32_t value);  // previous value
  bool CopyVoice(int fromVoice, int toVoice);
  // `buffer` needs kVoiceNameSize bytes. A null buffer sets errorToRecord to
  // kErrorBadParameter (it is left alone otherwise).
  bool GetVoiceName(int voice, char* buffer, int& errorToRecord) const;
  // Names voice 0 or 9..16 with at most 30 bytes of `name`. Any other voice
  // cannot be named and is refused; a null name also sets errorToRecord.
  bool SetVoiceName(int voice, const char* name, int& errorToRecord);

  // Instance life. A reset stores the environment items read from the
  // synthesizer as they are (parameter 3 included, already inverted), then
  // finishes: parameters 0, 1 and 8 to 0, 5 to 1, everything marked sent.
  void SetStoredParam(int param, int32_t stored) { params_[param] = stored; }
  void FinishEnvironmentReset();
  // The voice in use after a reset: raw values of the synthesizer's voice
  // items, named "Adult Male 1", marked sent.
  void AdoptActiveVoice(const int32_t (&raw)[kVoiceParamCount]);
  // User voices 9..16 from presets 1..8 of the current language, each named
  // "User-Defined".
  void RefillUserVoices();

  // The stored values (parameter 3 inverted) and the sent mirrors, for
  // handing changes to the synthesizer and for tracking annotations.
  ParamValues& Params() { return params_; }
  const ParamValues& Params() const { return params_; }
  ParamValues& SentParams() { return sentParams_; }
  VoiceRecord& ActiveVoice() { return activeVoice_; }
  const VoiceRecord& ActiveVoice() const { return activeVoice_; }
  VoiceRecord& SentVoice() { return sentVoice_; }
  uint32_t Language() const { return static_cast<uint32_t>(params_[ParamLanguage]); }
  bool PhysicalUnits() const { return params_[ParamPhysicalUnits] == 1; }
  const PresetTable& Presets() const { return *presets_; }

 private:
  // The voice behind a number 0..16 (presets of the current language), or
  // null for any other number.
  const VoiceRecord* Voice(int voice) const;
  // Voice 0 or 9..16, or null.
  VoiceRecord* WritableVoice(int voice);

  const PresetTable* presets_;
  ParamValues params_{};
  ParamValues sentParams_{};
  VoiceRecord activeVoice_{};
  VoiceRecord sentVoice_{};
  VoiceRecord userVoices_[kUserVoiceCount]{};
};

}  // namespace vox
