// Which output a target names: a wave device (a number) or a sound file of
// a kind chosen by its extension; and the defaults each kind gives a format.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "speech/output/audio_format.h"
#include "speech/output/audio_output.h"

namespace vox {

enum class OutputKind { kWav, kAu, kSnd, kRal, kRau, kDevice };

struct KindDefaults {
  int rate;
  int bits;
};

KindDefaults DefaultsOf(OutputKind kind);

// A target that reads as a number (a non-zero decimal value, or text
// starting with "0") is a device number; -1 is the system's default device.
std::optional<int> DeviceNumberOf(const std::string& target);

// The file kind by the text after the last point, without regard to case:
// "wav", "au", "snd", "ral", "rau"; anything else is "wav".
OutputKind FileKindOf(const std::string& path);

OutputKind KindOf(const std::string& target);

// The format with rate and bits the kind's defaults where they are 0, an
// empty target "0", and encoding 0 taken as linear.
AudioFormat WithDefaults(const AudioFormat& format);

// The registry's opener: builds the output the target names. Files open (and
// existing ones are validated) at once; a device opens when speech arrives.
int OpenAudioOutput(const AudioFormat& format, std::unique_ptr<AudioOutput>* out);

}  // namespace vox
