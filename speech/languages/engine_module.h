// One loaded language engine module: its library, its entry point and the
// engine it handed out. Destroying a module terminates and releases the
// engine before the library is unloaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engines/engine_interface.h"
#include "platform/dynlib.h"

namespace vox {

class EngineModule {
 public:
  // Loads the library at `path`, asks its entry point for engine interface 2
  // and initialises the engine. Null when the library does not load or has
  // no entry point; a module whose engine was refused or failed to
  // initialise comes back without an engine.
  static std::unique_ptr<EngineModule> Load(const std::string& path);

  ~EngineModule();
  EngineModule(const EngineModule&) = delete;
  EngineModule& operator=(const EngineModule&) = delete;

  // Null when the module has no usable engine.
  EngineInterface* Engine() const { return engine_; }
  const EngineOperations& Ops() const { return *engine_->operations; }

  // Tells loaded modules apart: no two modules of a process share it, so a
  // dictionary made by a module that has since been unloaded is recognised.
  uint64_t Serial() const { return serial_; }

  // The dictionary currently active for this language (0 = none).
  int ActiveDictionary() const { return active_dictionary_; }
  void SetActiveDictionary(int id) { active_dictionary_ = id; }

 private:
  EngineModule();
  void DropEngine();

  platform::DynamicLibrary library_;
  EngineGetObjectFn get_object_ = nullptr;
  EngineInterface* engine_ = nullptr;
  int active_dictionary_ = 0;
  uint64_t serial_;
};

}  // namespace vox
