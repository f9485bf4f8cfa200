// The wave device output: samples go through the buffer ring to the PCM
// device; a poller reads the playing position every 30 ms to fire the marks
// placed in the stream and to see that everything has played. The device is
// opened when speech is about to arrive, not when the output is made, and
// closed again by a stop.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/pcm_device.h"
#include "speech/output/audio_output.h"
#include "speech/output/sample_coding.h"
#include "speech/output/wave_ring.h"

namespace vox {

class WaveDeviceOutput : public AudioOutput {
 public:
  static constexpr int kPollMs = 30;

  // `effective.bits` is 8 or 16.
  WaveDeviceOutput(const AudioFormat& requested, const AudioFormat& effective, int device);
  ~WaveDeviceOutput() override;

  int Ready() override;
  bool Write(const void* owner, const int16_t* samples, std::size_t count) override;
  void Mark(const void* owner, std::function<void()> reached) override;
  void Forget(const void* owner) override;
  bool Drain(const void* owner) override;
  bool Pause(bool paused) override;
  bool Stop(const void* owner) override;
  bool Failed() const override;

 private:
  struct PendingMark {
    uint64_t position;  // bytes of the stream before it
    const void* owner;
    std::function<void()> reached;
  };

  // The helpers below run with mutex_ held.
  int OpenLocked();
  uint64_t StopsOf(const void* owner) const;
  bool HasMarks(const void* owner) const;
  // Whether marks or written speech of any owner are still to be played.
  bool SpeechPending() const;
  // Discards everything not played and closes the device.
  void Discard();
  bool HandOver(const std::vector<std::string>& buffers);
  void UpdatePosition();
  void Fail();

  // Called with mutex_ held; lets go of it while the marks fire.
  void FireDue(std::unique_lock<std::mutex>& lock);
  void PollLoop();

  const int device_;
  const SampleCoding coding_;
  platform::PcmDevice pcm_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  WaveRing ring_;
  // Stream positions in bytes since the last stop: taken in, handed to the
  // device, played.
  uint64_t taken_ = 0;
  uint64_t written_ = 0;
  uint64_t played_ = 0;
  int firing_ = 0;  // marks taken out of marks_ and not fired yet
  std::deque<PendingMark> marks_;
  // Per owner: the stops it has had (a waiting call of the owner returns when
  // that changes) and where its speech ends in the stream.
  std::map<const void*, uint64_t> stops_;
  std::map<const void*, uint64_t> ends_;
  uint64_t discards_ = 0;
  bool paused_ = false;
  bool failed_ = false;
  bool shutdown_ = false;

  std::mutex fire_mutex_;  // held while marks are being fired
  std::thread poller_;
};

}  // namespace vox
