// What the speech library does when it is loaded into a process and when it
// is unloaded: the debug log is opened and closed, and each event is traced.
#pragma once

namespace vox {

// Reasons the entry point is called for, numbered as the trace has them.
enum EntryReason {
  kProcessDetach = 0,
  kProcessAttach = 1,
  kThreadAttach = 2,
  kThreadDetach = 3,
};

// "DLL_PROCESS_ATTACH" ... for the four reasons, "ERROR" for any other.
const char* EntryReasonText(int reason);

// Traces "DllEntryPoint: hDllInstance=%p, fdwReason=..." for `module`.
void TraceEntryPoint(const void* module, int reason);

// On load: opens vox.dbg in the current directory if it exists, traces the
// attach, keeps `module` (the library's handle) until the unload and reads
// the preset voices from the configuration.
void LibraryLoaded(const void* module);
// On unload: traces the detach and closes the log.
void LibraryUnloading();
// The handle kept since the load; null outside it.
const void* LibraryModule();

}  // namespace vox
