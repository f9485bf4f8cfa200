// Test helper: decodes an MP3 file with the lame command-line tool and reads
// the result, so tests check what a player would actually hear.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace encoder_testing {

struct DecodedAudio {
  bool ok = false;
  std::string error;
  uint32_t sample_rate = 0;
  uint16_t channels = 0;
  std::vector<int16_t> samples;
};

DecodedAudio DecodeMp3(const std::string& mp3_path);

// Relative strength of `frequency` in the samples (Goertzel power divided by
// total power, 0..1): close to 1 for a clean tone of that frequency.
double ToneShare(const std::vector<int16_t>& samples, uint32_t sample_rate, double frequency);

// A sine tone, full 16-bit samples at the given amplitude.
std::vector<int16_t> Tone(double frequency, uint32_t sample_rate, size_t count,
                          double amplitude = 12000.0);

// A fresh, empty folder under the system's temporary folder.
std::string MakeTempFolder(const std::string& stem);

}  // namespace encoder_testing
