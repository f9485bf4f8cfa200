// What all synthesizers of the process share, built once by the first
// speech controller under one process-wide lock and kept until the library
// is unloaded.
#pragma once

#include "speech/output/audio_output.h"

namespace vox {

struct ProcessRegistries {
  AudioOutputRegistry audioOutputs;
};

// Builds the registries (and the process's phoneme tables) on the first call; every call answers the same object.
ProcessRegistries& SharedRegistries();

}  // namespace vox
