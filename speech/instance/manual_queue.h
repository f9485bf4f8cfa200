// The manual queue of an instance: texts and indexes made while the instance
// is in manual mode, held until voxSynthesize hands them over, each with the
// parameters and active voice in force when it was made.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "speech/instance/instance.h"

namespace vox {

struct ManualQueueElement {
  enum Kind { kText = 0, kIndex = 1 };

  Kind kind = kText;
  std::string text;   // kText: the element's own copy
  int32_t index = 0;  // kIndex: the index value
  ParamValues params{};
  VoiceRecord voice{};
  ManualQueueElement* next = nullptr;
};

// Appends a text element (its annotations tracked into the instance's
// current parameters and active voice when the instance tracks them) or an
// index element. False when memory ran out; nothing is appended then.
bool QueueManualText(VoxInstance& instance, std::string_view text);
bool QueueManualIndex(VoxInstance& instance, int32_t index);

// Hands every element over in order, each after its own parameters and
// voice, with the synthesizer's worker held until the last one is queued.
// The first failure discards the rest. The queue is empty afterwards;
// answers 0 or the failing synthesizer result (recorded).
int ProcessManualQueue(VoxInstance& instance);

// Frees every element; the queue is empty afterwards.
void DiscardManualQueue(VoxInstance& instance);

}  // namespace vox
