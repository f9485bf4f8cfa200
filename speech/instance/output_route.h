// Routing an instance's speech to an audio output: a wave device named by its
// number, or a sound file. A failed change leaves the previous target and
// buffer fields in place.
#pragma once

#include <string>

#include "speech/instance/instance.h"
#include "speech/output/audio_format.h"

namespace vox {

// The format the instance asks for: linear encoding, the kind's default
// bits, the rate of the sample rate parameter (0: 8000 Hz, 1: 11025 Hz).
AudioFormat InstanceAudioFormat(const VoxInstance& instance);

// Makes `target` (at most 255 bytes are kept) the instance's audio output,
// releasing a client buffer route first. Answers the synthesizer result
// (recorded in the instance); 0 on success.
int SetAudioOutput(VoxInstance& instance, const std::string& target);

// Makes the client's buffer of `size` 16-bit samples the instance's output,
// releasing an audio output or a phoneme buffer first. A failed change
// leaves the previous target and buffer fields in place, and an audio output
// it had released is set up again.
int SetSampleBufferOutput(VoxInstance& instance, int size, int16_t* buffer);

// The route back to the default device with parameter 5 set to 1 (11025
// Hz), as for an empty buffer or no file name.
int SetDefaultDeviceOutput(VoxInstance& instance);

}  // namespace vox
