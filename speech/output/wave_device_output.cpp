/*
 * Plays speech on a numbered wave device that opens lazily, on the first Ready or Write. Write
 * encodes samples, waits for room in the ring and hands the ring's due buffers to the platform PCM
 * device. A poller thread started by the constructor reads the unplayed count every kPollMs, moves
 * played_ forward and fires marks whose position has played. All state is shared under mutex_, and
 * changed_ wakes writers, drainers and the poller. Several owners write into one stream, and each
 * owner's stop count lets its waiting Write and Drain return early. fire_mutex_ serializes mark
 * callbacks, and Stop and Forget take it first so they wait for callbacks in progress.
 */
#include "speech/output/wave_device_output.h"

#include <algorithm>
#include <chrono>
#include <string_view>

#include "speech/common/synth_result.h"

namespace vox {
namespace {

// The device keeps more than the ring can hold, so a write never waits on it.
constexpr std::size_t kDeviceBufferBytes = (WaveRing::kBuffers + 1) * WaveRing::kBufferBytes;

}  // namespace

// 8 bits play as unsigned bytes, any other bit count as little-endian 16-bit.
WaveDeviceOutput::WaveDeviceOutput(const AudioFormat& requested, const AudioFormat& effective,
                                   int device)
    : AudioOutput(requested, effective),
      device_(device),
      coding_(effective.bits == 8 ? SampleCoding::kUnsigned8 : SampleCoding::kLinear16Le),
      poller_([this] { PollLoop(); }) {}

WaveDeviceOutput::~WaveDeviceOutput() {
  {
    std::lock_guard lock(mutex_);
    shutdown_ = true;
    changed_.notify_all();
  }
  // Joined outside the lock, since the poller needs mutex_ to see shutdown_ and leave; the device
  // is closed only after that.
  poller_.join();
  std::lock_guard lock(mutex_);
  pcm_.Close();
}

int WaveDeviceOutput::OpenLocked() {
  if (pcm_.IsOpen()) return kSynthOk;
  const AudioFormat& format = Format();
  switch (pcm_.Open(platform::PcmDevice::NameOf(device_), format.rate, format.bits,
                    kDeviceBufferBytes)) {
    case platform::PcmDevice::OpenResult::kOk:
      break;
    case platform::PcmDevice::OpenResult::kBusy:
      return kSynthAudioDeviceBusy;
    case platform::PcmDevice::OpenResult::kFailed:
      return kSynthAudioOpenFailed;
  }
  // A new device counts from zero, so the positions restart with it. The pause made while closed
  // is applied again, and the notify wakes the poller that waits for an open device.
  written_ = played_ = taken_ = 0;
  ends_.clear();
  ring_.Clear();
  if (paused_) pcm_.Pause(true);
  changed_.notify_all();
  return kSynthOk;
}

int WaveDeviceOutput::Ready() {
  std::lock_guard lock(mutex_);
  return OpenLocked();
}

uint64_t WaveDeviceOutput::StopsOf(const void* owner) const {
  const auto found = stops_.find(owner);
  // 0 for an owner never stopped. Write and Drain note the count when they start and treat any
  // change as a stop.
  return found == stops_.end() ? 0 : found->second;
}

bool WaveDeviceOutput::HasMarks(const void* owner) const {
  return std::any_of(marks_.begin(), marks_.end(),
                     [&](const PendingMark& m) { return m.owner == owner; });
}

bool WaveDeviceOutput::SpeechPending() const {
  // True while any mark waits or any owner's last written byte is still unplayed.
  return !marks_.empty() || std::any_of(ends_.begin(), ends_.end(), [&](const auto& end) {
           return end.second > played_;
         });
}

void WaveDeviceOutput::Discard() {
  // Makes Drain calls waiting on this stream return, since its end will never play.
  ++discards_;
  marks_.clear();
  ends_.clear();
  ring_.Clear();
  pcm_.Close();
  written_ = played_ = taken_ = 0;
}

void WaveDeviceOutput::Fail() {
  failed_ = true;
  pcm_.Close();
  marks_.clear();
  ring_.Clear();
  changed_.notify_all();
}

bool WaveDeviceOutput::HandOver(const std::vector<std::string>& buffers) {
  for (const std::string& buffer : buffers) {
    if (!pcm_.Write(buffer.data(), buffer.size())) {
      Fail();
      return false;
    }
    // written_ counts only bytes the device accepted.
    written_ += buffer.size();
  }
  return true;
}

bool WaveDeviceOutput::Write(const void* owner, const int16_t* samples, std::size_t count) {
  std::string bytes;
  // Encoded before the lock is taken, so the lock covers only the ring and the device.
  EncodeSamples(coding_, samples, count, bytes);
  std::unique_lock lock(mutex_);
  const uint64_t stops = StopsOf(owner);
  if (failed_) return false;
  std::string_view rest(bytes);
  while (!rest.empty()) {
    // Waits, while not paused, until the ring has room given written_ - played_ bytes still
    // unplayed.
    changed_.wait(lock, [&] {
      return shutdown_ || failed_ || StopsOf(owner) != stops ||
             (!paused_ && ring_.Room(written_ - played_) > 0);
    });
    if (failed_) return false;
    if (shutdown_ || StopsOf(owner) != stops) return true;  // stopped: dropped
    // Another owner's stop may have closed the device in the meantime.
    if (OpenLocked() != kSynthOk) {
      Fail();
      return false;
    }
    // Example: with 1000 bytes of room and 2500 left, 1000 go now and the loop waits again for the
    // rest.
    const std::size_t take = std::min(rest.size(), ring_.Room(written_ - played_));
    const std::vector<std::string> due = ring_.Add(rest.substr(0, take));
    taken_ += take;
    // This owner's speech ends at the last byte taken so far; SpeechPending compares this with
    // played_.
    ends_[owner] = taken_;
    rest.remove_prefix(take);
    if (!HandOver(due)) return false;
  }
  return true;
}

void WaveDeviceOutput::Mark(const void* owner, std::function<void()> reached) {
  {
    std::lock_guard lock(mutex_);
    // Queued at the current end when speech is still unplayed, other marks wait or callbacks are
    // running, so marks keep their order. Otherwise the callback runs here, outside mutex_, so it
    // can call back into the output.
    if (played_ < taken_ || !marks_.empty() || firing_ > 0) {
      marks_.push_back(PendingMark{taken_, owner, std::move(reached)});
      return;
    }
  }
  std::lock_guard fire(fire_mutex_);
  reached();
}

void WaveDeviceOutput::Forget(const void* owner) {
  std::lock_guard fire(fire_mutex_);
  // Same lock order as Stop; FireDue releases mutex_ before taking fire_mutex_, so the two never
  // wait on each other.
  std::lock_guard lock(mutex_);
  std::erase_if(marks_, [&](const PendingMark& m) { return m.owner == owner; });
  stops_.erase(owner);
  ends_.erase(owner);
}

bool WaveDeviceOutput::Drain(const void* owner) {
  std::unique_lock lock(mutex_);
  const uint64_t stops = StopsOf(owner);
  const auto stopped = [&] { return shutdown_ || StopsOf(owner) != stops; };
  // A paused stream keeps its last buffers until it resumes.
  changed_.wait(lock, [&] { return stopped() || failed_ || !paused_; });
  if (failed_) return false;
  if (stopped()) return true;
  // Hands over the partly filled last buffers so the whole request reaches the device.
  if (!HandOver(ring_.Finish())) return false;
  // The position to wait for: everything taken so far, from any owner.
  const uint64_t end = taken_;
  const uint64_t discards = discards_;
  changed_.notify_all();
  // Another owner's stop may discard the rest of the stream: nothing is left.
  changed_.wait(lock, [&] {
    return stopped() || failed_ || discards_ != discards ||
           (played_ >= end && !HasMarks(owner) && firing_ == 0);
  });
  if (failed_) return false;
  if (stopped() || discards_ != discards) return true;
  ends_.erase(owner);
  if (pcm_.IsOpen() && played_ >= taken_ && marks_.empty()) {
    // Played out: the next speech fills eight buffers again before it starts.
    ring_.Restart();
    if (!pcm_.Reset()) Fail();
    // After the reset, no handed-over byte counts as unplayed.
    played_ = written_;
  }
  return !failed_;
}

bool WaveDeviceOutput::Pause(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
  // With the device closed only the flag changes; OpenLocked applies it on open.
  const bool done = !pcm_.IsOpen() || pcm_.Pause(paused);
  changed_.notify_all();
  return done;
}

bool WaveDeviceOutput::Stop(const void* owner) {
  std::lock_guard fire(fire_mutex_);
  std::lock_guard lock(mutex_);
  // Raising the count wakes this owner's Write and Drain, which return true and drop the rest.
  ++stops_[owner];
  std::erase_if(marks_, [&](const PendingMark& m) { return m.owner == owner; });
  ends_.erase(owner);
  // Speech of several owners is mixed in one stream: what this owner wrote
  // plays on while another owner's speech is still to come.
  if (failed_ || !SpeechPending()) {
    Discard();
    // A discard starts a fresh stream, so an earlier failure no longer holds.
    failed_ = false;
  }
  changed_.notify_all();
  return true;
}

bool WaveDeviceOutput::Failed() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

void WaveDeviceOutput::UpdatePosition() {
  if (!pcm_.IsOpen()) return;
  const long unplayed = pcm_.UnplayedBytes();
  if (unplayed < 0) {
    Fail();
    return;
  }
  // min keeps played_ from wrapping if the device reports more unplayed than was written. Example:
  // written 8000 and unplayed 3000 give played 5000.
  played_ = written_ - std::min<uint64_t>(static_cast<uint64_t>(unplayed), written_);
}

void WaveDeviceOutput::FireDue(std::unique_lock<std::mutex>& lock) {
  std::vector<std::function<void()>> due;
  // Takes due marks from the front, stopping at the first one not yet played.
  while (!marks_.empty() && marks_.front().position <= played_) {
    due.push_back(std::move(marks_.front().reached));
    marks_.pop_front();
  }
  if (due.empty()) return;
  // While firing_ is above zero, Mark queues and Drain waits, even though mutex_ is released for
  // the callbacks.
  firing_ += static_cast<int>(due.size());
  lock.unlock();
  {
    std::lock_guard fire(fire_mutex_);
    for (auto& reached : due) reached();
  }
  lock.lock();
  firing_ -= static_cast<int>(due.size());
}

void WaveDeviceOutput::PollLoop() {
  std::unique_lock lock(mutex_);
  while (!shutdown_) {
    if (!pcm_.IsOpen()) {
      // Nothing to poll until a device is open; the notify in OpenLocked ends this wait.
      changed_.wait(lock, [&] { return shutdown_ || pcm_.IsOpen(); });
      continue;
    }
    changed_.wait_for(lock, std::chrono::milliseconds(kPollMs), [&] { return shutdown_; });
    if (shutdown_) break;
    UpdatePosition();
    FireDue(lock);
    // Wakes writers waiting for room and drainers waiting for the played position.
    changed_.notify_all();
  }
}

}  // namespace vox
