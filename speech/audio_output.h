// Audio outputs (a wave device or a sound file) and the process-wide registry
// that shares one output between synthesizers whose formats are equal.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "speech/audio_format.h"

namespace vox {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // The format in effect, defaults applied.
  virtual const AudioFormat& Format() const = 0;
};

class AudioOutputRegistry {
 public:
  // Opens an output for a format; answers a result code of the synthesizer
  // layer (0, -2 no memory, -4 failed to open, -13 device busy).
  using Opener = std::function<int(const AudioFormat&, std::unique_ptr<AudioOutput>*)>;

  void SetOpener(Opener opener);

  // Shares an open output of an equal format, or opens one. With no opener
  // installed no output kind exists, and every open fails with -4.
  int Acquire(const AudioFormat& format, std::shared_ptr<AudioOutput>* out);

 private:
  std::mutex mutex_;
  Opener opener_;
  std::vector<std::weak_ptr<AudioOutput>> open_;
};

}  // namespace vox
