// The language engine modules of one speech controller, one slot per
// language and dialect, loaded on demand by the "Path" of the language's
// configuration section. The table keeps its configuration open for later
// loads. A relative "Path" is taken from the configuration file's folder.
// The table is not locked itself: the controller guards it.
#pragma once

#include <memory>

#include "speech/config/config_reader.h"
#include "speech/languages/engine_module.h"
#include "speech/languages/language_slots.h"

namespace vox {

class ModuleTable {
 public:
  // Takes an open reader; its sections give the slot layout.
  explicit ModuleTable(std::unique_ptr<ConfigReader> configuration);
  ~ModuleTable();

  // The engine of a language, loading its module when the slot is empty.
  // Null when the language has no slot, no module or no usable engine.
  EngineInterface* Engine(LanguageId id);
  // The module in the slot, without loading; null when there is none.
  EngineModule* Loaded(LanguageId id);
  // Terminates and unloads the language's module; the next Engine() loads it again.
  void Destroy(LanguageId id);

 private:
  std::string ModulePath(const std::string& path) const;

  std::unique_ptr<ConfigReader> configuration_;
  LanguageTable<std::unique_ptr<EngineModule>> modules_;
};

}  // namespace vox
