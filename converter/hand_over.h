// The hand-over of speech buffers from the library's callback to the encoder
// thread. The callback copies each buffer into a small queue of sample slots
// that belong to the encoder thread and accepts it at once, so the library
// refills its buffer while the thread encodes and writes the previous ones.
// A buffer is refused ("not now") only while every slot is still taken.
//
// One lock guards every field; the callback, the encoder thread and the main
// thread meet only here. The samples of a slot are written by the callback
// outside the lock, into a slot no one else touches until it is published.
//
// States: 0 idle (nothing queued, nothing being encoded), 1 busy; negative:
// -1 the MP3 output buffer (or a slot) could not grow, -2 encoder error,
// -3 file write error. A failure empties the queue: nothing more is written.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace converter {

class HandOver {
 public:
  static constexpr int kIdle = 0;
  static constexpr int kBusy = 1;
  static constexpr int kGrowthFailed = -1;
  static constexpr int kEncoderFailed = -2;
  static constexpr int kWriteFailed = -3;

  // Callback answers.
  static constexpr int kNotProcessed = 0;
  static constexpr int kProcessed = 1;
  static constexpr int kAbort = 2;

  // Buffers the encoder thread may hold at once.
  static constexpr size_t kSlots = 3;
  // How long the callback waits for a slot before it refuses a buffer: the
  // library offers a refused buffer again after about this long anyway.
  static constexpr int kFullWaitMs = 30;

  // Main thread, before the first buffer: room for `samples` per slot.
  // False when the memory is not there.
  bool Allocate(size_t samples);

  // Callback: the library's buffer holds `count` new samples.
  int OnSamples(const int16_t* samples, long count);

  // Encoder thread: waits for the oldest queued buffer; false once closed.
  // The samples stay the thread's until Done or Failed.
  bool NextBuffer(const int16_t** samples, size_t* count);
  // Encoder thread: the buffer is encoded and its bytes written (error 0)
  // or not (the system's error code).
  void Done(int error);
  // Encoder thread: a failure before writing (kGrowthFailed, kEncoderFailed).
  void Failed(int state, long value);

  // Main thread: waits until every queued buffer is written or a failure
  // ended the work; answers the state.
  int WaitUntilSettled();
  // Ends NextBuffer's waiting for good.
  void Close();

  int state() const;
  long error_value() const;
  // Back to idle between runs of a test; never while buffers are queued.
  void Reset();

  // Samples accepted in the current fragment (verbosity 3).
  void ResetCounter();
  long AddToCounter(long samples);

 private:
  bool HasFreeSlot() const { return queued_ < slots_.size(); }
  void Fail(int state, long value);

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::vector<int16_t>> slots_;
  size_t head_ = 0;    // the oldest queued slot, the one the thread encodes
  size_t queued_ = 0;  // slots from head_ on that hold samples not yet written
  int failure_ = 0;    // 0 or a negative state
  long error_value_ = 0;
  long counter_ = 0;
  bool closed_ = false;
};

}  // namespace converter
