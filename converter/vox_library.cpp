/*
 * Binds each of the speech library's entry points by its exported name when constructed, and turns
 * failed calls into a ConverterError. CheckTrue and CheckPrevious test a call's result and throw
 * what EngineError builds: the library's status code, asked for first, then its own error text.
 */
#include "converter/vox_library.h"

namespace converter {

VoxLibrary::VoxLibrary(DynaLink& library)
    : New(library, "voxNew"),
      Delete(library, "voxDelete"),
      ProgStatus(library, "voxProgStatus"),
      ErrorMessage(library, "voxErrorMessage"),
      SetParam(library, "voxSetParam"),
      CopyVoice(library, "voxCopyVoice"),
      SetVoiceParam(library, "voxSetVoiceParam"),
      AddText(library, "voxAddText"),
      Synthesize(library, "voxSynthesize"),
      Synchronize(library, "voxSynchronize"),
      Stop(library, "voxStop"),
      SetOutputBuffer(library, "voxSetOutputBuffer"),
      RegisterCallback(library, "voxRegisterCallback") {}

void VoxLibrary::CheckTrue(VoxHandle handle, VoxBool result) {
  if (!result) throw EngineError(handle);
}

void VoxLibrary::CheckPrevious(VoxHandle handle, int result) {
  if (result < 0) throw EngineError(handle);
}

ConverterError VoxLibrary::EngineError(VoxHandle handle) {
  const int status = ProgStatus(handle);
  // Far more room than the library's longest text; zeroed so that a call
  // that writes nothing leaves an empty text.
  char text[256] = {};
  ErrorMessage(handle, text);
  // Terminates the text even if the library filled every byte, so the std::string built from it
  // stays within the array.
  text[sizeof text - 1] = '\0';
  return EngineErrorMessage(status, text);
}

ConverterError EngineErrorMessage(int status, const std::string& info) {
  std::string message = "Errore dell'engine di sintesi vocale (codice " + std::to_string(status) + ")";
  // An empty library text adds nothing, so the message is then just the line with the status code.
  if (!info.empty()) message += ";\r\n(info addizionali dell'engine: \"" + info + "\")";
  return ConverterError(message);
}

}  // namespace converter
