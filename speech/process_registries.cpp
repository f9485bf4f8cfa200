/*
 * Creates the process-wide registries on first use under a mutex. That first call also sets the
 * audio-output opener and runs ProcessPhonemeTables; later calls return the same object.
 */
#include "speech/process_registries.h"

#include <memory>
#include <mutex>

#include "speech/output_kind.h"
#include "speech/phoneme_table.h"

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
