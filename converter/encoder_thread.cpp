/*
 * Runs the encoder on its own thread: Body takes each queued buffer from the hand-over, encodes
 * it, and reports either a failure or the written result back.
 */
#include "converter/encoder_thread.h"

#include <system_error>

namespace converter {

EncoderThread::EncoderThread(HandOver& hand_over, Mp3Encoder& encoder)
    : hand_over_(hand_over), encoder_(encoder) {}

EncoderThread::~EncoderThread() { Stop(); }

bool EncoderThread::Start() {
  try {
    thread_ = std::thread([this] { Body(); });
  } catch (const std::system_error&) {
    return false;
  }
  std::this_thread::yield();
  return true;
}

void EncoderThread::Stop() {
  // Closing first lets NextBuffer return false so the join can end; repeated calls skip the join.
  hand_over_.Close();
  if (thread_.joinable()) thread_.join();
}

void EncoderThread::Body() {
  const int16_t* samples = nullptr;
  size_t count = 0;
  while (hand_over_.NextBuffer(&samples, &count)) EncodeOneBuffer(samples, count);
}

void EncoderThread::EncodeOneBuffer(const int16_t* samples, size_t count) {
  const EncodeOutcome outcome = encoder_.Encode(samples, count);
  // On either failure nothing is written, and the hand-over gets the outcome's value.
  if (outcome.kind == EncodeOutcome::kEncoderFailed) {
    hand_over_.Failed(HandOver::kEncoderFailed, outcome.value);
    return;
  }
  if (outcome.kind == EncodeOutcome::kBufferGrowthFailed) {
    hand_over_.Failed(HandOver::kGrowthFailed, outcome.value);
    return;
  }
  hand_over_.Done(encoder_.WriteEncoded());
}

}  // namespace converter
