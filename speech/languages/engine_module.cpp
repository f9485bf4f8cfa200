/*
 * Loads an engine library, looks up its entry point and asks it for the engine interface, keeping
 * the engine only when it has operations and initialises. Each module takes a serial from a
 * process-wide atomic counter when it is built. The destructor body terminates and releases the
 * engine, and it runs before library_ is destroyed.
 */
#include "speech/languages/engine_module.h"

#include <atomic>

namespace vox {

EngineModule::EngineModule() {
  static std::atomic<uint64_t> loaded{0};
  // Pre-increment makes the first serial 1, and the atomic keeps serials distinct when modules are
  // built on several threads.
  serial_ = ++loaded;
}

std::unique_ptr<EngineModule> EngineModule::Load(const std::string& path) {
  std::unique_ptr<EngineModule> module(new EngineModule);
  if (!module->library_.Open(path)) return nullptr;
  module->get_object_ =
      reinterpret_cast<EngineGetObjectFn>(module->library_.Symbol(ENGINE_ENTRY_POINT));
  if (module->get_object_ == nullptr) return nullptr;
  EngineInterface* engine = nullptr;
  module->get_object_(ENGINE_OBJECT_INTERFACE, &engine);
  // An engine without operations is not kept, but the module is still returned and keeps its
  // library loaded.
  if (engine == nullptr || engine->operations == nullptr) return module;
  module->engine_ = engine;
  // engine_ is set before initialize so that DropEngine can terminate and release an engine whose
  // initialisation failed.
  if (module->Ops().initialize(engine) != 0) module->DropEngine();
  return module;
}

EngineModule::~EngineModule() { DropEngine(); }

void EngineModule::DropEngine() {
  if (engine_ == nullptr) return;
  Ops().terminate(engine_);
  Ops().release(engine_);
  engine_ = nullptr;
}

}  // namespace vox
