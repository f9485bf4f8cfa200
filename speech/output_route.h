// Routing an instance's speech to an audio output: a wave device named by its
// number, or a sound file. A failed change leaves the previous target and
// buffer fields in place.
#pragma once

#include <string>

#include "speech/audio_format.h"
#include "speech/instance.h"

namespace vox {

// The format the instance asks for: linear encoding, the kind's default
// bits, the rate of the sample rate parameter (0: 8000 Hz, 1: 11025 Hz).
AudioFormat InstanceAudioFormat(const VoxInstance& instance);

// Makes `target` (at most 255 bytes are kept) the instance's audio output,
// releasing a client buffer route first. Answers the synthesizer result
// (recorded in the instance); 0 on success.
int SetAudioOutput(VoxInstance& instance, const std::string& target);

}  // namespace vox
