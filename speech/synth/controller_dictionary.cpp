// The controller's part in the dictionary operations: the module table, from
// the client's thread. Engines take dictionary operations while they speak,
// so the worker is not waited for.
#include "speech/synth/controller.h"

namespace vox {

int Controller::WithModule(LanguageId language, bool load,
                           const std::function<int(EngineModule*)>& fn) {
  std::lock_guard lock(lock_);
  if (load) modules_->Engine(language);
  EngineModule* module = modules_->Loaded(language);
  return fn(module != nullptr && module->Engine() != nullptr ? module : nullptr);
}

}  // namespace vox
