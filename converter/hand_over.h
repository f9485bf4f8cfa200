// The hand-over of one speech buffer from the library's callback to the
// encoder thread, and back. One lock guards every field; the callback, the
// encoder thread and the main thread meet only here.
//
// States: 0 idle, 1 handed to the thread, 2 consumed by the thread (it is
// writing), 3 consumption acknowledged to the library while the thread
// still writes, 4 written before the acknowledgement; negative: -1 the MP3
// output buffer could not grow, -2 encoder error, -3 file write error.
#pragma once

#include <cstdint>
#include <mutex>

namespace converter {

class HandOver {
 public:
  static constexpr int kIdle = 0;
  static constexpr int kHandedOver = 1;
  static constexpr int kConsumed = 2;
  static constexpr int kAcknowledged = 3;
  static constexpr int kWritten = 4;
  static constexpr int kGrowthFailed = -1;
  static constexpr int kEncoderFailed = -2;
  static constexpr int kWriteFailed = -3;

  // Callback answers.
  static constexpr int kNotProcessed = 0;
  static constexpr int kProcessed = 1;
  static constexpr int kAbort = 2;

  struct Answer {
    int answer = kNotProcessed;
    bool wake = false;  // the thread must be woken to take the buffer
  };

  // The library says its buffer holds `samples` new samples.
  Answer OnSamples(long samples);

  // Encoder thread: the number of samples handed over.
  long TakeCount();
  // Encoder thread: the samples are encoded; the library may reuse its buffer.
  void Consumed();
  // Encoder thread: the encoded bytes were written (error 0) or not.
  void Written(int error);
  // Encoder thread: a failure before writing (kGrowthFailed, kEncoderFailed).
  void Failed(int state, long value);

  int state() const;
  long error_value() const;
  // Back to idle between runs of a test; never while a buffer is out.
  void Reset();

  // Samples accepted in the current fragment (verbosity 3).
  void ResetCounter();
  long AddToCounter(long samples);

 private:
  mutable std::mutex mutex_;
  int state_ = kIdle;
  int pending_ = kIdle;
  long sample_count_ = 0;
  long error_value_ = 0;
  long counter_ = 0;
};

}  // namespace converter
