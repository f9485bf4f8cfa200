// Load and unload hooks of libvox.so (the shared library only; tests drive
// the same steps through library_lifecycle.h).
#include "platform/module_path.h"
#include "speech/config/library_lifecycle.h"

namespace {

__attribute__((constructor)) void OnLibraryLoad() {
  vox::LibraryLoaded(platform::ModuleBaseOf(reinterpret_cast<const void*>(&OnLibraryLoad)));
}

__attribute__((destructor)) void OnLibraryUnload() { vox::LibraryUnloading(); }

}  // namespace
