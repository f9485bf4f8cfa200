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
  event_.Close();
  if (thread_.joinable()) thread_.join();
}

void EncoderThread::Body() {
  while (event_.Wait()) EncodeOneBuffer();
}

void EncoderThread::EncodeOneBuffer() {
  const long count = hand_over_.TakeCount();
  const EncodeOutcome outcome = encoder_.Encode(samples_, static_cast<size_t>(count));
  if (outcome.kind == EncodeOutcome::kEncoderFailed) {
    hand_over_.Failed(HandOver::kEncoderFailed, outcome.value);
    return;
  }
  if (outcome.kind == EncodeOutcome::kBufferGrowthFailed) {
    hand_over_.Failed(HandOver::kGrowthFailed, outcome.value);
    return;
  }
  hand_over_.Consumed();
  hand_over_.Written(encoder_.WriteEncoded());
}

}  // namespace converter
