/*
 * Runs the library's process attach and detach steps. On attach it opens the process log, traces
 * the event with its reason text, keeps the module handle in an atomic and loads the presets; on
 * detach it traces, clears the handle and closes the log.
 */
#include "speech/config/library_lifecycle.h"

#include <atomic>

#include "speech/config/debug_log.h"
#include "speech/config/preset_loading.h"

namespace vox {
namespace {

std::atomic<const void*> loaded_module{nullptr};

}  // namespace

const char* EntryReasonText(int reason) {
  switch (reason) {
    case kProcessAttach:
      return "DLL_PROCESS_ATTACH";
    case kThreadAttach:
      return "DLL_THREAD_ATTACH";
    case kThreadDetach:
      return "DLL_THREAD_DETACH";
    case kProcessDetach:
      return "DLL_PROCESS_DETACH";
    default:
      return "ERROR";
  }
}

void TraceEntryPoint(const void* module, int reason) {
  Trace("DllEntryPoint: hDllInstance=%p, fdwReason=%s", module, EntryReasonText(reason));
}

void LibraryLoaded(const void* module) {
  // The result is ignored: without vox.dbg logging stays off, and the traces below write nothing.
  ProcessLog().Open(kDebugLogFileName);
  TraceEntryPoint(module, kProcessAttach);
  loaded_module.store(module);
  LoadProcessPresets();
}

void LibraryUnloading() {
  // exchange both clears the kept handle and supplies the one being dropped for the trace, so
  // LibraryModule returns null from here on.
  TraceEntryPoint(loaded_module.exchange(nullptr), kProcessDetach);
  ProcessLog().Close();
}

const void* LibraryModule() { return loaded_module.load(); }

}  // namespace vox
