// What the speech controller reports to the client's thread.
#pragma once

#include <array>
#include <cstdint>

namespace vox {

enum class NotificationKind : int {
  kIndex = 0,          // value: the index value
  kSampleBuffer = 1,   // value: bytes in the client's sample buffer
  kPhonemeBuffer = 2,  // value: bytes in the client's phoneme buffer
  kPhonemeRecord = 3,  // record: the phoneme index record
  kEngineError = 4,
  kAudioError = 5,
  kResourcesLow = 6,
  kEnd = 7,            // value: sequence number of the finished request
};

// The phoneme index record handed to the client: symbol (4 bytes and a zero),
// language identifier (little-endian) and eight attribute bytes.
using PhonemeIndexRecord = std::array<unsigned char, 17>;

struct Notification {
  NotificationKind kind = NotificationKind::kIndex;
  int32_t value = 0;
  PhonemeIndexRecord record{};
};

// Delivers one notification on the client's thread; answers 1 when it was
// accepted. Any other answer makes the notifier deliver it again later.
using NotificationHandler = int (*)(void* instanceData, const Notification& notification);

}  // namespace vox
