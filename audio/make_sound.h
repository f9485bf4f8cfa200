// The generated cue tone: an 8-bit mono PCM WAV image built in memory, one
// period every 55 samples (the sample rate sets the pitch), about 1/33 s
// long, shaped by one of ten wave forms and a stepped envelope. Odd forms
// fall away from full strength, even forms swell from silence.
//
// Building the image knows nothing of devices; MakeSound hands it to the
// tone output of the platform and returns once it has played.
#pragma once

#include <vector>

namespace audio {

// Samples per period of the tone.
constexpr int kSamplesPerPeriod = 55;

// The WAV image of a tone: wave form 1..10 (other values are taken as the
// nearest of them), `hz` rounded to a whole number, tone volume step 1..5
// (`VolSonDef`, clamped). Empty when the frequency rounds below 1 Hz or is
// beyond 100 kHz (no tone to build).
std::vector<unsigned char> MakeSoundImage(int wave_form, double hz, int volume);

// Builds the tone and plays it synchronously on the cue tone device. False
// when nothing could be played (no device, no tone); never raises.
bool MakeSound(int wave_form, double hz, int volume);

}  // namespace audio
