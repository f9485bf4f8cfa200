// The values an engine has adopted: the fourteen items the library keeps,
// the output rate and whether phoneme text replaces samples. Annotations
// change them; every change is reported back as (item, value).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engines/common/annotation.h"
#include "engines/engine_interface.h"

namespace engines {

struct ItemReport {
  int item;
  int32_t value;
};

// Voice items 5..12 (vg vh vb vf vr vy vs vv) of the eight preset voices:
// 1 Adult Male 1, 2 Adult Female 1, 3 Child 1, 4 Adult Male 2, 5 Adult Male 3,
// 6 Adult Female 2, 7 Elderly Female 1, 8 Elderly Male 1.
using VoiceValues = std::array<int32_t, 8>;
const std::array<VoiceValues, 8>& PresetVoices();

class VoiceSettings {
 public:
  VoiceSettings();

  // Applies one annotation and appends each item it adopts. Answers false for
  // a code this engine does not know (nothing changes).
  bool Apply(const Annotation& annotation, std::vector<ItemReport>& adopted);
  ItemReport SetEngineSwitch(int32_t value);

  int32_t Item(int item) const { return items_[item]; }
  int OutputRate() const { return output_rate_; }
  bool PhonemeOutput() const { return phoneme_output_; }

 private:
  ItemReport Set(int item, int64_t value);

  std::array<int32_t, ENGINE_ITEM_COUNT> items_{};
  int output_rate_ = 11025;
  bool phoneme_output_ = false;
};

}  // namespace engines
