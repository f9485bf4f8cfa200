// Bringing an instance's mirror in line with its synthesizer, as voxNew and
// voxReset do: the environment items and the active voice are read back from
// the synthesizer, never guessed.
#pragma once

#include "speech/instance/instance.h"

namespace vox {

// Parameters 2, 3, 7, 9, 11 and 10 from the synthesizer's environment items
// 0, 3, 4, 2, 13 and 1; then 0, 1 and 8 to 0, 5 to 1, all marked sent.
// Fails recording 256 while the synthesizer is speaking, 128 when an item
// cannot be read.
bool ResetEnvironment(VoxInstance& instance);

// The active voice from the synthesizer's voice items 5..12, named
// "Adult Male 1" and marked sent. Failures as ResetEnvironment.
bool ResetActiveVoice(VoxInstance& instance);

// What voxNew and voxReset do after reading the synthesizer: nothing to
// resend, user voices 9..16 refilled from the presets of the language.
void RefillVoices(VoxInstance& instance);

}  // namespace vox
