// Audio outputs (a wave device or a sound file) and the process-wide registry
// that shares one output between synthesizers whose formats are equal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "speech/output/audio_format.h"

namespace vox {

// Samples go in as 16-bit linear PCM; each output converts them to its own
// encoding. Calls come from the synthesizers' workers and the clients'
// threads; every output guards itself.
class AudioOutput {
 public:
  AudioOutput(AudioFormat requested, AudioFormat effective)
      : requested_(std::move(requested)), format_(std::move(effective)) {}
  virtual ~AudioOutput() = default;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // The format asked for (what outputs are shared by) and the format in
  // effect, the kind's defaults applied.
  const AudioFormat& Requested() const { return requested_; }
  const AudioFormat& Format() const { return format_; }

  // Makes the output ready for samples; a wave device opens only here, when
  // speech is about to arrive. 0, -4 failed to open, -13 device busy.
  virtual int Ready() = 0;
  // The calls below name their `owner` (the synthesizer using the output), so
  // that synthesizers sharing one output do not end each other's speech.
  // Appends samples; false once the output has failed.
  virtual bool Write(const void* owner, const int16_t* samples, std::size_t count) = 0;
  // Calls `reached` once everything written so far has been played (at once
  // when it has), on any thread.
  virtual void Mark(const void* owner, std::function<void()> reached) = 0;
  // Drops `owner`'s marks; a mark being fired has finished when it returns.
  virtual void Forget(const void* owner) = 0;
  // Plays (writes) what is held back and waits until everything written so
  // far has been played and `owner`'s marks have fired; false when the output
  // failed.
  virtual bool Drain(const void* owner) = 0;
  virtual bool Pause(bool paused) = 0;
  // Ends `owner`'s speech: its marks are dropped and its waiting calls return.
  // What has not been played is discarded when no other owner still has
  // speech pending, and a failure is cleared. False when the output refused
  // to stop.
  virtual bool Stop(const void* owner) = 0;
  virtual bool Failed() const = 0;

 private:
  AudioFormat requested_;
  AudioFormat format_;
};

class AudioOutputRegistry {
 public:
  // Opens an output for a format; answers a result code of the synthesizer
  // layer (0, -2 no memory, -4 failed to open, -13 device busy).
  using Opener = std::function<int(const AudioFormat&, std::unique_ptr<AudioOutput>*)>;

  void SetOpener(Opener opener);

  // Shares an open output of an equal format, or opens one. With no opener
  // installed no output kind exists, and every open fails with -4. An output
  // closes with its last user.
  int Acquire(const AudioFormat& format, std::shared_ptr<AudioOutput>* out);

 private:
  std::mutex mutex_;
  Opener opener_;
  std::vector<std::weak_ptr<AudioOutput>> open_;
};

}  // namespace vox
