/*
 * Holds texts and indexes in a singly linked list whose head and tail live in the instance as raw
 * pointers, each element carrying its own copy of the parameters and active voice taken when it
 * was queued. The two queueing functions build an element with Snapshot and link it at the tail
 * with Append. ProcessManualQueue walks from the head, sending each element's parameters through
 * SendParameters before its text or index. It then frees the whole list with DiscardManualQueue,
 * the only place elements are deleted.
 */
#include "speech/instance/manual_queue.h"

#include <memory>
#include <new>

#include "speech/common/synth_result.h"
#include "speech/instance/send_parameters.h"
#include "speech/instance/text_handover.h"
#include "speech/synth/synth_operations.h"

namespace vox {
namespace {

// A new element with snapshots of the instance's parameters and active
// voice; null when memory ran out.
std::unique_ptr<ManualQueueElement> Snapshot(VoxInstance& instance,
                                             ManualQueueElement::Kind kind) {
  // nothrow new lets the caller see null instead of an exception when the element itself cannot be
  // allocated.
  std::unique_ptr<ManualQueueElement> element(new (std::nothrow) ManualQueueElement);
  if (element) {
    element->kind = kind;
    element->params = instance.mirror.Params();
    element->voice = instance.mirror.ActiveVoice();
  }
  return element;
}

void Append(VoxInstance& instance, std::unique_ptr<ManualQueueElement> element) {
  // Ownership passes to the list here; from now on only DiscardManualQueue deletes the element.
  ManualQueueElement* raw = element.release();
  // An empty queue has a null tail, so the first element becomes head and tail at once; later ones
  // go after the old tail, which keeps queue order.
  if (instance.manualQueueTail) {
    instance.manualQueueTail->next = raw;
  } else {
    instance.manualQueueHead = raw;
  }
  instance.manualQueueTail = raw;
}

// Hands one element over after its parameters and voice.
int HandOver(VoxInstance& instance, ManualQueueElement& element) {
  int result = SendParameters(instance, element.params, element.voice);
  // When the parameters are not accepted, the element's text or index is not handed over.
  if (result != kSynthOk) return result;
  if (element.kind == ManualQueueElement::kIndex) {
    return RecordResult(instance, voxInsertIndex2(instance.synthesizer, element.index));
  }
  // The copy was converted to raw values when it was queued.
  const bool annotations = element.params[ParamAnnotationsInText] == 1;
  // Annotations now track into the sent mirrors, which SendParameters has just brought in line
  // with this element, so the next element is compared against what was actually sent.
  result = HandOverText(instance, std::move(element.text), annotations, false,
                        {{&instance.mirror.SentParams(), &instance.mirror.SentVoice()}});
  // Text accepted without an engine module counts as success, so the walk goes on to the next
  // element.
  return TextAccepted(result) ? kSynthOk : result;
}

}  // namespace

bool QueueManualText(VoxInstance& instance, std::string_view text) {
  try {
    std::unique_ptr<ManualQueueElement> element = Snapshot(instance, ManualQueueElement::kText);
    if (!element) return false;
    // If assign throws bad_alloc, the unique_ptr frees the element and the catch answers false
    // with nothing appended.
    element->text.assign(text);
    if (element->params[ParamAnnotationsInText] == 1) {
      // Tracking into the current parameters and voice means the next queued element's snapshot
      // starts from the values this text's annotations leave behind.
      TrackAnnotations(element->text, element->params[ParamPhysicalUnits] == 1,
                       instance.mirror.Presets(),
                       {{&instance.mirror.Params(), &instance.mirror.ActiveVoice()}});
    }
    Append(instance, std::move(element));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool QueueManualIndex(VoxInstance& instance, int32_t index) {
  std::unique_ptr<ManualQueueElement> element = Snapshot(instance, ManualQueueElement::kIndex);
  if (!element) return false;
  element->index = index;
  Append(instance, std::move(element));
  return true;
}

int ProcessManualQueue(VoxInstance& instance) {
  if (instance.manualQueueHead == nullptr) return kSynthOk;
  // A failed block is recorded, but the elements are still handed over; only a block that
  // succeeded is undone at the end.
  const bool blocked = RecordResult(instance, voxBlock2(instance.synthesizer)) == kSynthOk;
  int result = kSynthOk;
  try {
    // The loop stops at the first result other than kSynthOk, and the remaining elements are freed
    // below without being handed over.
    for (ManualQueueElement* element = instance.manualQueueHead;
         element != nullptr && result == kSynthOk; element = element->next) {
      result = HandOver(instance, *element);
    }
  } catch (const std::bad_alloc&) {
    result = RecordResult(instance, kSynthNoResources);
  }
  // Runs after success, failure and bad_alloc alike, so the queue never survives processing.
  DiscardManualQueue(instance);
  // The unblock result is recorded in the instance but not answered; the caller gets the hand-over
  // result.
  if (blocked) RecordResult(instance, voxUnblock2(instance.synthesizer));
  return result;
}

void DiscardManualQueue(VoxInstance& instance) {
  // next is read before the delete because the element's memory is gone afterwards.
  ManualQueueElement* element = instance.manualQueueHead;
  while (element != nullptr) {
    ManualQueueElement* next = element->next;
    delete element;
    element = next;
  }
  // Both ends are reset so that Append treats the next element as the first.
  instance.manualQueueHead = nullptr;
  instance.manualQueueTail = nullptr;
}

}  // namespace vox
