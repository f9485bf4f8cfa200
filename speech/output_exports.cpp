// The output exports: where an instance's speech goes, and the client's
// callback.
#include <string>

#include "speech/debug_log.h"
#include "speech/instance.h"
#include "speech/output_route.h"
#include "speech/synth_result.h"
#include "speech/vox.h"

using vox::Trace;

extern "C" {

// A null handle is refused before any routing. Otherwise the device number becomes its decimal
// text as the routing target, and any result other than kSynthOk answers 0.
VoxBool voxSetOutputDevice(VoxHandle handle, int device) {
  Trace("voxSetOutputDevice: hVOX=%p, deviceNum=%d", static_cast<void*>(handle), device);
  if (handle == nullptr) {
    Trace("RETURN ERROR voxSetOutputDevice: NULL voxHandle");
    return 0;
  }
  if (vox::SetAudioOutput(*handle, std::to_string(device)) != vox::kSynthOk) {
    Trace("RETURN ERROR voxSetOutputDevice: setoutputToDevice failed, hVOX=%p",
          static_cast<void*>(handle));
    return 0;
  }
  Trace("RETURN voxSetOutputDevice");
  return 1;
}

// A null handle is only traced. Otherwise the callback and its data pointer replace any earlier
// registration, and a null callback is stored as given.
void voxRegisterCallback(VoxHandle handle, VoxCallback callback, void* data) {
  Trace("voxRegisterCallback: hVOX=%p, callback=%p, data=%p", static_cast<void*>(handle),
        reinterpret_cast<void*>(callback), data);
  if (handle != nullptr) {
    handle->callback = callback;
    handle->callbackData = data;
  }
  Trace("RETURN voxRegisterCallback");
}

// Not available yet in this build: each answers its failure value.

VoxBool voxSetOutputBuffer(VoxHandle handle, int size, int16_t* buffer) {
  Trace("voxSetOutputBuffer: hVOX=%p, size=%d, buffer=%p", static_cast<void*>(handle), size,
        static_cast<void*>(buffer));
  Trace("RETURN ERROR voxSetOutputBuffer: not available");
  return 0;
}

// The filename is only traced, printed as "(null)" for a null pointer, and the call answers 0
// whatever it is given.
VoxBool voxSetOutputFilename(VoxHandle handle, const char* filename) {
  Trace("voxSetOutputFilename: hVOX=%p, filename=%s", static_cast<void*>(handle),
        filename ? filename : "(null)");
  Trace("RETURN ERROR voxSetOutputFilename: not available");
  return 0;
}

}  // extern "C"
