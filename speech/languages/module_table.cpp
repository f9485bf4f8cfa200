/*
 * Loads each language's engine module on the first request for its engine, using the "Path" value
 * from its configuration section, and keeps it in its slot until Destroy or the table's
 * destruction. The open configuration supplies both the slot layout and the later lookups, so it
 * lives as long as the table.
 */
#include "speech/languages/module_table.h"

#include <algorithm>

namespace vox {

// Members are initialized in declaration order, and configuration_ comes first, so it is already
// set when its section names are read for modules_.
ModuleTable::ModuleTable(std::unique_ptr<ConfigReader> configuration)
    : configuration_(std::move(configuration)),
      modules_(LanguageSlots::FromSections(configuration_->SectionNames())) {}

ModuleTable::~ModuleTable() {
  // Highest slot first, so a language is never unloaded before one it was
  // loaded ahead of.
  auto& items = modules_.Items();
  std::for_each(items.rbegin(), items.rend(), [](auto& module) { module.reset(); });
}

std::string ModuleTable::ModulePath(const std::string& path) const {
  if (path.empty() || path.front() == '/') return path;
  // The folder and the relative path are joined by plain concatenation.
  return configuration_->Folder() + path;
}

EngineInterface* ModuleTable::Engine(LanguageId id) {
  std::unique_ptr<EngineModule>* slot = modules_.Find(id);
  if (slot == nullptr) return nullptr;
  if (*slot == nullptr) {
    std::optional<std::string> path = configuration_->Value(LanguageIdText(id), "Path");
    // A language with a slot but no "Path" key gets no engine, and its slot stays empty, so every
    // call looks it up again.
    if (!path) return nullptr;
    *slot = EngineModule::Load(ModulePath(*path));
    // A failed load leaves the slot empty, so the next call tries to load again.
    if (*slot == nullptr) return nullptr;
  }
  return (*slot)->Engine();
}

EngineModule* ModuleTable::Loaded(LanguageId id) {
  std::unique_ptr<EngineModule>* slot = modules_.Find(id);
  return slot ? slot->get() : nullptr;
}

void ModuleTable::Destroy(LanguageId id) {
  std::unique_ptr<EngineModule>* slot = modules_.Find(id);
  // An identifier without a slot is ignored.
  if (slot) slot->reset();
}

}  // namespace vox
