// The thread that encodes each speech buffer the callback hands over and
// writes the MP3 bytes, so that writing overlaps the synthesis of the next
// buffer. It sleeps on the wake-up event between buffers and ends when the
// event is closed.
#pragma once

#include <cstdint>
#include <thread>

#include "converter/hand_over.h"
#include "converter/mp3_encoder.h"
#include "converter/wake_event.h"

namespace converter {

class EncoderThread {
 public:
  EncoderThread(HandOver& hand_over, Mp3Encoder& encoder);
  ~EncoderThread();
  EncoderThread(const EncoderThread&) = delete;
  EncoderThread& operator=(const EncoderThread&) = delete;

  // False when the thread could not be created.
  bool Start();
  // The speech buffer the library fills; set before the first buffer is
  // handed over, and it outlives the thread.
  void SetSamples(const int16_t* samples) { samples_ = samples; }
  // Called after the callback handed a buffer over.
  void Wake() { event_.Set(); }
  // Closes the event and waits for the thread to end.
  void Stop();

 private:
  void Body();
  void EncodeOneBuffer();

  HandOver& hand_over_;
  Mp3Encoder& encoder_;
  const int16_t* samples_ = nullptr;
  WakeEvent event_;
  std::thread thread_;
};

}  // namespace converter
