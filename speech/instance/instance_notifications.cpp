/*
 * Handles each synthesizer notification for one instance. Buffer, index and phoneme-record
 * notifications become client callback messages, and the client's answer goes back unchanged.
 * Error notifications only set status bits through RecordError and never reach the client. When no
 * callback is registered, every notification counts as done.
 */
#include "speech/instance/instance_notifications.h"

#include <cstdint>

#include "speech/instance/instance.h"

namespace vox {
namespace {

// With no callback the answer is DataProcessed, so the synthesizer never waits for a client that
// does not exist.
int CallClient(VoxInstance& instance, int message, intptr_t lParam) {
  if (instance.callback == nullptr) return DataProcessed;
  return instance.callback(&instance, message, lParam, instance.callbackData);
}

}  // namespace

int DeliverToClient(void* instanceData, const Notification& notification) {
  VoxInstance& instance = *static_cast<VoxInstance*>(instanceData);
  switch (notification.kind) {
    case NotificationKind::kIndex: {
      const int answer = CallClient(instance, MsgIndexReply, notification.value);
      // Stored after the call and whatever the answer, so lastIndex advances even when the client
      // leaves the notification unaccepted.
      instance.lastIndex = notification.value;
      return answer;
    }
    case NotificationKind::kSampleBuffer:
      // The value is a byte count and the client gets samples: 4000 bytes give 2000, and an odd
      // count loses its last byte.
      return CallClient(instance, MsgSampleBuffer, notification.value / 2);
    case NotificationKind::kPhonemeBuffer:
      return CallClient(instance, MsgPhonemeBuffer, notification.value);
    case NotificationKind::kPhonemeRecord:
      // Copied into the instance first, so the pointer handed to the client points at the
      // instance's storage, which keeps the record until the next one arrives.
      instance.phonemeIndexRecord = notification.record;
      return CallClient(instance, MsgPhonemeIndex,
                        reinterpret_cast<intptr_t>(instance.phonemeIndexRecord.data()));
    case NotificationKind::kEngineError:
      // Error kinds set a status bit and answer done without calling the client.
      RecordError(instance, VOX_STATUS_ENGINE_ERROR);
      return DataProcessed;
    case NotificationKind::kAudioError:
      RecordError(instance, VOX_STATUS_AUDIO_ERROR);
      return DataProcessed;
    case NotificationKind::kResourcesLow:
      RecordError(instance, VOX_STATUS_RESOURCES_LOW);
      return DataProcessed;
    case NotificationKind::kEnd:
      break;
  }
  return DataProcessed;
}

}  // namespace vox
