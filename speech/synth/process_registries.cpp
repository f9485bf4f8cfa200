/*
 * Creates the process-wide registries lazily under a function-local mutex, setting the audio
 * output opener and loading the phoneme tables before any caller receives them.
 */
#include "speech/synth/process_registries.h"

#include <memory>
#include <mutex>

#include "speech/config/phoneme_table.h"
#include "speech/output/output_kind.h"

namespace vox {

ProcessRegistries& SharedRegistries() {
  static std::mutex lock;
  static std::unique_ptr<ProcessRegistries> registries;
  std::lock_guard guard(lock);
  if (!registries) {
    registries = std::make_unique<ProcessRegistries>();
    registries->audioOutputs.SetOpener(&OpenAudioOutput);
    ProcessPhonemeTables();
  }
  return *registries;
}

}  // namespace vox
