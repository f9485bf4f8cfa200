/*
 * Shares open outputs by keeping weak references to them: an equal requested format reuses a live
 * output, and otherwise the installed opener makes a new one. One mutex guards the opener and the
 * list.
 */
#include "speech/output/audio_output.h"

#include <algorithm>

#include "speech/common/synth_result.h"

namespace vox {

void AudioOutputRegistry::SetOpener(Opener opener) {
  std::lock_guard lock(mutex_);
  opener_ = std::move(opener);
}

int AudioOutputRegistry::Acquire(const AudioFormat& format, std::shared_ptr<AudioOutput>* out) {
  std::lock_guard lock(mutex_);
  // Entries for outputs whose last user has gone are dropped on each call, so the list does not
  // grow.
  std::erase_if(open_, [](const auto& weak) { return weak.expired(); });
  for (const auto& weak : open_) {
    std::shared_ptr<AudioOutput> output = weak.lock();
    // Outputs are matched on the requested format, so a request with encoding 0 and one with
    // explicit encoding 2 get separate outputs.
    if (output && output->Requested() == format) {
      *out = std::move(output);
      return kSynthOk;
    }
  }
  if (!opener_) return kSynthAudioOpenFailed;
  std::unique_ptr<AudioOutput> opened;
  // The opener runs under the mutex, so two callers asking for the same format cannot both open an
  // output.
  const int result = opener_(format, &opened);
  if (result != kSynthOk) return result;
  if (!opened) return kSynthAudioOpenFailed;
  std::shared_ptr<AudioOutput> shared(std::move(opened));
  // Only a weak reference is kept, so the output closes when its last caller releases it.
  open_.push_back(shared);
  *out = std::move(shared);
  return kSynthOk;
}

}  // namespace vox
