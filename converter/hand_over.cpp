#include "converter/hand_over.h"

namespace converter {

HandOver::Answer HandOver::OnSamples(long samples) {
  std::lock_guard lock(mutex_);
  if (state_ < 0) return {kAbort, false};
  switch (state_) {
    case kIdle:
      // Not yet processed: the library offers the buffer again later, and
      // by then the thread has taken the samples out of it.
      state_ = kHandedOver;
      pending_ = kWritten;
      sample_count_ = samples;
      return {kNotProcessed, true};
    case kConsumed:
      state_ = kAcknowledged;
      pending_ = kIdle;
      return {kProcessed, false};
    case kWritten:
      state_ = kIdle;
      return {kProcessed, false};
    default:  // kHandedOver, kAcknowledged: the thread still holds the buffer
      return {kNotProcessed, false};
  }
}

long HandOver::TakeCount() {
  std::lock_guard lock(mutex_);
  return sample_count_;
}

void HandOver::Consumed() {
  std::lock_guard lock(mutex_);
  if (state_ >= 0) state_ = kConsumed;
}

void HandOver::Written(int error) {
  std::lock_guard lock(mutex_);
  if (state_ < 0) return;
  if (error == 0) {
    state_ = pending_;
  } else {
    state_ = kWriteFailed;
    error_value_ = error;
  }
}

void HandOver::Failed(int state, long value) {
  std::lock_guard lock(mutex_);
  state_ = state;
  error_value_ = value;
}

int HandOver::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

long HandOver::error_value() const {
  std::lock_guard lock(mutex_);
  return error_value_;
}

void HandOver::Reset() {
  std::lock_guard lock(mutex_);
  state_ = pending_ = kIdle;
  sample_count_ = error_value_ = counter_ = 0;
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
