// The speech library's entry points the converter uses, bound by name on
// first use, and the test of their results.
#pragma once

#include <cstdint>
#include <string>

#include "converter/dyna_link.h"
#include "converter/error.h"
#include "speech/vox.h"

namespace converter {

// The library's parameter and voice parameter numbers the converter sets.
inline constexpr int kParamAnnotationsInText = 1;
inline constexpr int kParamDa = 3;
inline constexpr int kParamSampleRate = 5;
inline constexpr int kParamPhysicalUnits = 8;
inline constexpr int kParamLanguage = 9;
inline constexpr int kParamTy = 10;
inline constexpr int kVoicePitchBase = 2;
inline constexpr int kVoiceSpeed = 6;
inline constexpr int kVoiceVolume = 7;

class VoxLibrary {
 public:
  explicit VoxLibrary(DynaLink& library);

  BoundFunction<decltype(&::voxNew)> New;
  BoundFunction<decltype(&::voxDelete)> Delete;
  BoundFunction<decltype(&::voxProgStatus)> ProgStatus;
  BoundFunction<decltype(&::voxErrorMessage)> ErrorMessage;
  BoundFunction<decltype(&::voxSetParam)> SetParam;
  BoundFunction<decltype(&::voxCopyVoice)> CopyVoice;
  BoundFunction<decltype(&::voxSetVoiceParam)> SetVoiceParam;
  BoundFunction<decltype(&::voxAddText)> AddText;
  BoundFunction<decltype(&::voxSynthesize)> Synthesize;
  BoundFunction<decltype(&::voxSynchronize)> Synchronize;
  BoundFunction<decltype(&::voxStop)> Stop;
  BoundFunction<decltype(&::voxSetOutputBuffer)> SetOutputBuffer;
  BoundFunction<decltype(&::voxRegisterCallback)> RegisterCallback;

  // Tested calls: a false truth value or a negative previous value ends the
  // run with the engine's error (EngineError).
  void CheckTrue(VoxHandle handle, VoxBool result);
  void CheckPrevious(VoxHandle handle, int result);
  // "Errore dell'engine di sintesi vocale (codice n)", with the library's
  // own text of the error appended when it gives one.
  ConverterError EngineError(VoxHandle handle);
};

// The message for a status code and the library's error text (maybe empty).
ConverterError EngineErrorMessage(int status, const std::string& info);

}  // namespace converter
