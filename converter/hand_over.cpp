/*
 * Keeps the slots as a ring: head_ is the oldest queued slot, and the one the callback fills next
 * is (head_ + queued_) modulo the slot count. OnSamples fills that slot and raises queued_,
 * NextBuffer hands out slots_[head_], Done advances head_, and Fail empties the queue and records
 * a negative state. Every change wakes all waiters on the one condition variable, because the
 * callback, the encoder thread and the main thread each wait for a different condition.
 */
#include "converter/hand_over.h"

#include <chrono>
#include <new>

namespace converter {

bool HandOver::Allocate(size_t samples) {
  std::lock_guard lock(mutex_);
  try {
    slots_.resize(kSlots);
    // Reserving up front lets each later assign of at most `samples` samples fill a slot without
    // reallocating. On failure the slots are cleared, so no slot is left half set up.
    for (std::vector<int16_t>& slot : slots_) slot.reserve(samples);
  } catch (const std::bad_alloc&) {
    slots_.clear();
    return false;
  }
  return true;
}

int HandOver::OnSamples(const int16_t* samples, long count) {
  std::unique_lock lock(mutex_);
  // Waiting here rather than refusing spares the library its retry pause
  // when a slot comes free within it.
  changed_.wait_for(lock, std::chrono::milliseconds(kFullWaitMs),
                    [this] { return failure_ < 0 || HasFreeSlot(); });
  // A failure is checked first, so the library is told to abort even when a slot is free.
  if (failure_ < 0) return kAbort;
  // The wait timed out with every slot still taken.
  if (!HasFreeSlot()) return kNotProcessed;
  // An empty buffer is accepted without using a slot.
  if (count <= 0) return kProcessed;
  // The thread never touches the slot after the last queued one, and taking
  // the oldest does not move it: the copy needs no lock.
  std::vector<int16_t>& slot = slots_[(head_ + queued_) % slots_.size()];
  lock.unlock();
  bool copied = true;
  try {
    slot.assign(samples, samples + count);
  } catch (const std::bad_alloc&) {
    copied = false;
  }
  lock.lock();
  // A failed copy becomes kGrowthFailed with the bytes that were wanted: 1024 samples give 2048.
  if (!copied) Fail(kGrowthFailed, count * static_cast<long>(sizeof(int16_t)));
  // This also catches a failure the encoder thread recorded while the lock was released; the
  // filled slot is then never published.
  if (failure_ < 0) return kAbort;
  ++queued_;
  changed_.notify_all();
  return kProcessed;
}

bool HandOver::NextBuffer(const int16_t** samples, size_t* count) {
  std::unique_lock lock(mutex_);
  // No buffer is handed out while a failure stands, so after a failure only Close ends this wait.
  changed_.wait(lock, [this] { return closed_ || (failure_ == 0 && queued_ > 0); });
  if (closed_) return false;
  const std::vector<int16_t>& slot = slots_[head_];
  *samples = slot.data();
  *count = slot.size();
  return true;
}

void HandOver::Done(int error) {
  std::lock_guard lock(mutex_);
  // After a failure queued_ is already 0, and decrementing it would wrap the unsigned count.
  if (failure_ < 0) return;
  if (error != 0) {
    Fail(kWriteFailed, error);
    return;
  }
  head_ = (head_ + 1) % slots_.size();
  --queued_;
  changed_.notify_all();
}

void HandOver::Failed(int state, long value) {
  std::lock_guard lock(mutex_);
  Fail(state, value);
}

void HandOver::Fail(int state, long value) {
  failure_ = state;
  error_value_ = value;
  // Clearing the count stops further buffers from being handed out and lets WaitUntilSettled
  // return.
  queued_ = 0;
  changed_.notify_all();
}

int HandOver::WaitUntilSettled() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return failure_ < 0 || queued_ == 0; });
  return failure_;
}

void HandOver::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  changed_.notify_all();
}

int HandOver::state() const {
  std::lock_guard lock(mutex_);
  if (failure_ < 0) return failure_;
  return queued_ > 0 ? kBusy : kIdle;
}

long HandOver::error_value() const {
  std::lock_guard lock(mutex_);
  return error_value_;
}

// closed_ is left as it is, and the slots keep their capacity.
void HandOver::Reset() {
  std::lock_guard lock(mutex_);
  head_ = queued_ = 0;
  failure_ = 0;
  error_value_ = counter_ = 0;
}

void HandOver::ResetCounter() {
  std::lock_guard lock(mutex_);
  counter_ = 0;
}

long HandOver::AddToCounter(long samples) {
  std::lock_guard lock(mutex_);
  counter_ += samples;
  return counter_;
}

}  // namespace converter
