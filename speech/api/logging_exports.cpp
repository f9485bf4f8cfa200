// The logging exports: trace lines only, by design of the interface.
#include "speech/config/debug_log.h"
#include "speech/vox.h"

using vox::Trace;

extern "C" {

void voxStartLogging(VoxHandle handle) {
  Trace("voxStartLogging: hVOX=%p", static_cast<void*>(handle));
  Trace("RETURN voxStartLogging");
}

void voxStopLogging(VoxHandle handle) {
  Trace("voxStopLogging: hVOX=%p", static_cast<void*>(handle));
  Trace("RETURN voxStopLogging");
}

char* voxGetLog(VoxHandle handle) {
  Trace("voxGetLog: hVOX=%p", static_cast<void*>(handle));
  return nullptr;
}

int voxGetIntLog(VoxHandle handle, int* value) {
  // A null pointer is traced as such instead of being read.
  if (value == nullptr)
    Trace("voxGetIntLog: hVOX=%p, int=NULL", static_cast<void*>(handle));
  else
    Trace("voxGetIntLog: hVOX=%p, int=%d", static_cast<void*>(handle), *value);
  return 0;
}

}  // extern "C"
