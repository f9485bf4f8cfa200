// The text input and synthesis control exports. Not available yet in this
// build: each writes its trace lines and answers its failure value, except
// voxSynchronizeSynth, which has no effect by design.
#include "speech/debug_log.h"
#include "speech/vox.h"

using vox::Trace;

namespace {

// Strips const so any traced pointer can be passed to %p, which takes a void pointer.
void* Ptr(const void* p) { return const_cast<void*>(p); }

// Writes the failure trace and answers 0, the VoxBool failure value; voxGetIndex returns this too,
// so it answers 0 rather than -1.
VoxBool NotAvailable(const char* name) {
  Trace("RETURN ERROR %s: not available", name);
  return 0;
}

}  // namespace

extern "C" {

VoxBool voxAddText(VoxHandle handle, const char* text) {
  Trace("voxAddText: hVOX=%p, text=%p", Ptr(handle), Ptr(text));
  return NotAvailable("voxAddText");
}

VoxBool voxInsertIndex(VoxHandle handle, int index) {
  Trace("voxInsertIndex: hVOX=%p, index=%d", Ptr(handle), index);
  // A null handle gets 1 and a plain return trace before the not-available path, as the header
  // promises for voxInsertIndex.
  if (handle == nullptr) {
    Trace("RETURN voxInsertIndex");
    return 1;
  }
  return NotAvailable("voxInsertIndex");
}

VoxBool voxSynthesize(VoxHandle handle) {
  Trace("voxSynthesize: hVOX=%p", Ptr(handle));
  return NotAvailable("voxSynthesize");
}

VoxBool voxSynthesizeFile(VoxHandle handle, const char* filename) {
  // Substitutes "(null)" so a null filename is never handed to %s.
  Trace("voxSynthesizeFile: hVOX=%p, filename=%s", Ptr(handle), filename ? filename : "(null)");
  return NotAvailable("voxSynthesizeFile");
}

VoxBool voxClearInput(VoxHandle handle) {
  Trace("voxClearInput: hVOX=%p", Ptr(handle));
  return NotAvailable("voxClearInput");
}

VoxBool voxGeneratePhonemes(VoxHandle handle, int size, char* buffer) {
  Trace("voxGeneratePhonemes: hVOX=%p, size=%d, buffer=%p", Ptr(handle), size, Ptr(buffer));
  return NotAvailable("voxGeneratePhonemes");
}

// Answers 0 on every handle, null or not.
int voxGetIndex(VoxHandle handle) {
  Trace("voxGetIndex: hVOX=%p", Ptr(handle));
  return NotAvailable("voxGetIndex");
}

VoxBool voxStop(VoxHandle handle) {
  Trace("voxStop: hVOX=%p", Ptr(handle));
  return NotAvailable("voxStop");
}

VoxBool voxSpeaking(VoxHandle handle) {
  Trace("voxSpeaking: hVOX=%p", Ptr(handle));
  return NotAvailable("voxSpeaking");
}

VoxBool voxSynchronize(VoxHandle handle) {
  Trace("voxSynchronize: hVOX=%p", Ptr(handle));
  return NotAvailable("voxSynchronize");
}

VoxBool voxSyncWait(VoxHandle handle, int timeoutMs) {
  Trace("voxSyncWait: hVOX=%p, timeout=%d", Ptr(handle), timeoutMs);
  return NotAvailable("voxSyncWait");
}

// Only traces entry and return; it has no result and changes no state.
void voxSynchronizeSynth(VoxHandle handle) {
  Trace("voxSynchronizeSynth: hVOX=%p", Ptr(handle));
  Trace("RETURN voxSynhronizeSynth");
}

VoxBool voxPause(VoxHandle handle, VoxBool on) {
  // The one-byte VoxBool is promoted to int, so %d prints it directly.
  Trace("voxPause: hVOX=%p, on=%d", Ptr(handle), on);
  return NotAvailable("voxPause");
}

}  // extern "C"
