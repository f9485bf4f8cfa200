// The output exports: where an instance's speech goes, and the client's
// callback.
#include <string>

#include "platform/codepage.h"
#include "speech/common/synth_result.h"
#include "speech/config/debug_log.h"
#include "speech/instance/instance.h"
#include "speech/instance/output_route.h"
#include "speech/vox.h"

using vox::Trace;

extern "C" {

// The device number is passed as decimal text, e.g. -1 becomes "-1", through the same
// SetAudioOutput that voxSetOutputFilename uses for file names.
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

// A null callback is stored as is and unregisters. It then makes voxSetOutputBuffer fail until a
// callback is set again.
void voxRegisterCallback(VoxHandle handle, VoxCallback callback, void* data) {
  Trace("voxRegisterCallback: hVOX=%p, callback=%p, data=%p", static_cast<void*>(handle),
        reinterpret_cast<void*>(callback), data);
  if (handle != nullptr) {
    handle->callback = callback;
    handle->callbackData = data;
  }
  Trace("RETURN voxRegisterCallback");
}

VoxBool voxSetOutputBuffer(VoxHandle handle, int size, int16_t* buffer) {
  Trace("voxSetOutputBuffer: hVOX=%p, size=%d, buffer=%p", static_cast<void*>(handle), size,
        static_cast<void*>(buffer));
  // Sample output needs a callback first, so voxRegisterCallback must run before this call.
  if (handle == nullptr || handle->callback == nullptr) {
    Trace("RETURN ERROR voxSetOutputBuffer: NULL voxHandle or no callback");
    return 0;
  }
  // A zero size or null buffer switches the instance back to the default device and is not an
  // error. Any other size, negative ones included, goes to SetSampleBufferOutput.
  if (size == 0 || buffer == nullptr) {
    if (vox::SetDefaultDeviceOutput(*handle) != vox::kSynthOk) {
      Trace("RETURN ERROR voxSetOutputBuffer: voxSetOutputDevice failed");
      return 0;
    }
  } else if (vox::SetSampleBufferOutput(*handle, size, buffer) != vox::kSynthOk) {
    Trace("RETURN ERROR voxSetOutputBuffer: setOutputToSampleCallback failed");
    return 0;
  }
  Trace("RETURN voxSetOutputBuffer");
  return 1;
}

VoxBool voxSetOutputFilename(VoxHandle handle, const char* filename) {
  Trace("voxSetOutputFilename: hVOX=%p, filename=%s", static_cast<void*>(handle),
        filename ? filename : "(null)");
  if (handle == nullptr) {
    Trace("RETURN ERROR voxSetOutputFilename: NULL voxHandle");
    return 0;
  }
  // A null name also means "back to the default device" and succeeds when that switch does.
  if (filename == nullptr) {
    if (vox::SetDefaultDeviceOutput(*handle) != vox::kSynthOk) {
      Trace("RETURN ERROR voxSetOutputFilename: voxSetOutputDevice failed");
      return 0;
    }
    Trace("RETURN voxSetOutputFilename");
    return 1;
  }
  // A name that is not UTF-8 is taken as Windows-1252 text.
  const std::string name = platform::IsValidUtf8(filename) ? std::string(filename)
                                                           : platform::AnsiToUtf8(filename);
  if (vox::SetAudioOutput(*handle, name) != vox::kSynthOk) {
    Trace("RETURN ERROR voxSetOutputFilename: setOutputToDevice failed");
    return 0;
  }
  Trace("RETURN voxSetOutputFilename");
  return 1;
}

}  // extern "C"
