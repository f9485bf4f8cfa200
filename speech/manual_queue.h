// The manual queue of an instance: texts and indexes made while the instance
// is in manual mode, held until voxSynthesize hands them over, each with the
// parameters and active voice in force when it was made.
#pragma once

#include <cstdint>
#include <string>

#include "speech/instance.h"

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

// Frees every element; the queue is empty afterwards.
void DiscardManualQueue(VoxInstance& instance);

}  // namespace vox
