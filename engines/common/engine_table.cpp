/*
 * Builds the single operation table that every engine interface points to. Each entry is a free
 * function that recovers the EngineCore from the interface pointer and forwards to the matching
 * method; a null core gives -1. Slots with no engine operation answer ENGINE_NOT_SUPPORTED. The
 * table is aggregate-initialized by position, so its order must follow the member order of
 * EngineOperations.
 */
#include "engines/common/engine_table.h"

#include "engines/common/engine_core.h"

namespace engines {
namespace {

EngineCore* Core(EngineInterface* self) { return EngineCore::From(self); }

int Unused(EngineInterface*) { return ENGINE_NOT_SUPPORTED; }

// Terminates before deleting, so the module's Terminate runs on a live object. Afterwards the
// interface pointer must not be used.
int Release(EngineInterface* self) {
  EngineCore* core = Core(self);
  if (!core) return -1;
  core->TerminateOp();
  delete core;
  return 0;
}

// The explicit argument types give each instantiation the exact signature of its table slot;
// arguments pass through unchanged.
template <auto Method, typename... Args>
int Forward(EngineInterface* self, Args... args) {
  EngineCore* core = Core(self);
  return core ? (core->*Method)(args...) : -1;
}

// The setters return nothing, so success is reported as 0.
template <auto Method, typename Fn>
int Register(EngineInterface* self, Fn fn, void* data) {
  EngineCore* core = Core(self);
  if (!core) return -1;
  (core->*Method)(fn, data);
  return 0;
}

// Written out because this operation answers a pointer, null on failure, rather than an int.
const char* Lookup(EngineInterface* self, int id, int volume, const char* key) {
  EngineCore* core = Core(self);
  return core ? core->Lookup(id, volume, key) : nullptr;
}

const EngineOperations kTable = {
    Unused,                                                             // 0
    Unused,                                                             // 1
    Release,                                                            // 2
    Forward<&EngineCore::InitializeOp>,                                 // 3
    Unused,                                                             // 4
    Forward<&EngineCore::TakeText, const char*>,                        // 5
    Forward<&EngineCore::TakeAnnotation, const char*>,                  // 6
    Unused,                                                             // 7
    Unused,                                                             // 8
    Forward<&EngineCore::ReadPhonemes, char*, int, int*>,               // 9
    Unused,                                                             // 10
    Forward<&EngineCore::SetAbort, int>,                                // 11
    Forward<&EngineCore::StartOp>,                                      // 12
    Unused,                                                             // 13
    Unused,                                                             // 14
    Unused,                                                             // 15
    Unused,                                                             // 16
    Register<&EngineCore::SetSamplesCallback, EngineSamplesFn>,         // 17
    Unused,                                                             // 18
    Register<&EngineCore::SetConsumedCallback, EngineConsumedFn>,       // 19
    Register<&EngineCore::SetMarkerCallback, EngineMarkerFn>,           // 20
    Register<&EngineCore::SetPhonemeCallback, EnginePhonemeFn>,         // 21
    Register<&EngineCore::SetItemCallback, EngineItemFn>,               // 22
    Forward<&EngineCore::InsertMarker, int32_t>,                        // 23
    Forward<&EngineCore::InsertMarkerAt, int32_t, uint32_t>,            // 24
    Forward<&EngineCore::SetEngineSwitch, int32_t>,                     // 25
    Forward<&EngineCore::TerminateOp>,                                  // 26
    Forward<&EngineCore::NewDictionary>,                                // 27
    Unused,                                                             // 28
    Forward<&EngineCore::ActivateDictionary, int>,                      // 29
    Forward<&EngineCore::DeleteDictionary, int>,                        // 30
    Forward<&EngineCore::LoadDictionary, int, int, const char*>,        // 31
    Forward<&EngineCore::SaveDictionary, int, int, const char*>,        // 32
    Forward<&EngineCore::UpdateDictionary, int, int, const char*, const char*>,        // 33
    Forward<&EngineCore::FirstEntry, int, int, const char**, const char**>,            // 34
    Forward<&EngineCore::NextEntry, int, int, const char**, const char**>,             // 35
    Lookup,                                                             // 36
};

}  // namespace

// Every core shares this one table.
const EngineOperations& EngineOperationTable() { return kTable; }

}  // namespace engines
