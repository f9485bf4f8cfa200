/*
 * Frees every element of the instance's singly linked manual queue, then clears both head and tail
 * so the queue reads as empty.
 */
#include "speech/manual_queue.h"

namespace vox {

void DiscardManualQueue(VoxInstance& instance) {
  ManualQueueElement* element = instance.manualQueueHead;
  while (element != nullptr) {
    // The link is read before the element is deleted.
    ManualQueueElement* next = element->next;
    delete element;
    element = next;
  }
  instance.manualQueueHead = nullptr;
  instance.manualQueueTail = nullptr;
}

}  // namespace vox
