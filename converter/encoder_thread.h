// The thread that encodes the speech buffers queued in the hand-over and
// writes the MP3 bytes, so that encoding and writing overlap the synthesis
// of the next buffers. It sleeps in the hand-over between buffers and ends
// when the hand-over is closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <thread>

#include "converter/hand_over.h"
#include "converter/mp3_encoder.h"

namespace converter {

class EncoderThread {
 public:
  EncoderThread(HandOver& hand_over, Mp3Encoder& encoder);
  ~EncoderThread();
  EncoderThread(const EncoderThread&) = delete;
  EncoderThread& operator=(const EncoderThread&) = delete;

  // False when the thread could not be created.
  bool Start();
  // Closes the hand-over and waits for the thread to end.
  void Stop();

 private:
  void Body();
  void EncodeOneBuffer(const int16_t* samples, size_t count);

  HandOver& hand_over_;
  Mp3Encoder& encoder_;
  std::thread thread_;
};

}  // namespace converter
