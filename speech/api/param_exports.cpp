// The parameter and voice exports. They change the instance's mirror only;
// the values reach the synthesizer with the next text or index.
#include "speech/api/param_trace.h"
#include "speech/config/debug_log.h"
#include "speech/instance/instance.h"
#include "speech/vox.h"

using vox::Trace;

namespace {

// Logs the error line that every export here shares and returns the caller's failure value: -1 for
// the int exports and 0 for the VoxBool ones. With no instance, nothing is recorded.
int NullHandle(const char* name, int failure) {
  Trace("RETURN ERROR %s: NULL voxHandle", name);
  return failure;
}

// Records what the mirror asked to be recorded, if anything.
void RecordRequested(VoxInstance& instance, int code) {
  // A code of zero means the mirror asked for nothing, so a call that succeeds or is merely
  // refused leaves status and lastError as they were.
  if (code != 0) vox::RecordError(instance, code);
}

}  // namespace

extern "C" {

// The entry line is traced before the null check, so a null call still logs hVOX=(nil) ahead of
// its error line. The value comes from the mirror, not from the synthesizer.
int voxGetParam(VoxHandle handle, int param) {
  Trace(vox::kTraceGetParam, vox::TracedPointer(handle), param);
  if (handle == nullptr) return NullHandle("voxGetParam", -1);
  const int value = handle->mirror.GetParam(param);
  Trace(vox::kTraceGetParamReturn, value);
  return value;
}

// Returns the value held before the change, or -1 when the mirror refuses it, as it does for a
// language that has no preset block.
int voxSetParam(VoxHandle handle, int param, int value) {
  Trace(vox::kTraceSetParam, vox::TracedPointer(handle), param, value);
  if (handle == nullptr) return NullHandle("voxSetParam", -1);
  const int previous = handle->mirror.SetParam(param, value);
  Trace(vox::kTraceSetParamReturn, previous);
  return previous;
}

// A refused copy returns 0 and records nothing, because no error code is passed back here.
VoxBool voxCopyVoice(VoxHandle handle, int voiceFrom, int voiceTo) {
  Trace(vox::kTraceCopyVoice, vox::TracedPointer(handle), voiceFrom, voiceTo);
  if (handle == nullptr) return static_cast<VoxBool>(NullHandle("voxCopyVoice", 0));
  const VoxBool copied = handle->mirror.CopyVoice(voiceFrom, voiceTo) ? 1 : 0;
  Trace(vox::kTraceCopyVoiceReturn, copied);
  return copied;
}

// error starts at 0, and the mirror sets it only when a failure should be recorded. A null name
// buffer records 128, while an unknown voice records nothing and leaves the buffer as it was.
VoxBool voxGetVoiceName(VoxHandle handle, int voice, char* name) {
  Trace(vox::kTraceGetVoiceName, vox::TracedPointer(handle), voice, static_cast<void*>(name));
  if (handle == nullptr) return static_cast<VoxBool>(NullHandle("voxGetVoiceName", 0));
  int error = 0;
  const VoxBool found = handle->mirror.GetVoiceName(voice, name, error) ? 1 : 0;
  RecordRequested(*handle, error);
  Trace(vox::kTraceGetVoiceNameReturn, found);
  return found;
}

VoxBool voxSetVoiceName(VoxHandle handle, int voice, const char* name) {
  Trace(vox::kTraceSetVoiceName, vox::TracedPointer(handle), voice, vox::TracedPointer(name));
  if (handle == nullptr) return static_cast<VoxBool>(NullHandle("voxSetVoiceName", 0));
  int error = 0;
  const VoxBool named = handle->mirror.SetVoiceName(voice, name, error) ? 1 : 0;
  RecordRequested(*handle, error);
  Trace(vox::kTraceSetVoiceNameReturn, named);
  return named;
}

int voxGetVoiceParam(VoxHandle handle, int voice, int param) {
  Trace(vox::kTraceGetVoiceParam, vox::TracedPointer(handle), voice, param);
  if (handle == nullptr) return NullHandle("voxGetVoiceParam", -1);
  const int value = handle->mirror.GetVoiceParam(voice, param);
  Trace(vox::kTraceGetVoiceParamReturn, value);
  return value;
}

// Returns the previous value in the units now in use, so with physical units on, a stored rate of
// 50 comes back as 176.
int voxSetVoiceParam(VoxHandle handle, int voice, int param, int value) {
  Trace(vox::kTraceSetVoiceParam, vox::TracedPointer(handle), voice, param, value);
  if (handle == nullptr) return NullHandle("voxSetVoiceParam", -1);
  const int previous = handle->mirror.SetVoiceParam(voice, param, value);
  Trace(vox::kTraceSetVoiceParamReturn, previous);
  return previous;
}

}  // extern "C"
