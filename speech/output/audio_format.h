// Formats of the two sample routes: an audio output (device or file) and the
// client's sample buffer.
#pragma once

#include <string>

namespace vox {

constexpr int kEncodingLinear = 2;
constexpr int kEncodingMuLaw = 3;
constexpr int kEncodingALaw = 4;

// Zero fields take the defaults of the output kind the target selects; an
// empty target becomes "0".
struct AudioFormat {
  int encoding = 0;
  int rate = 0;
  int bits = 0;
  std::string target;

  bool operator==(const AudioFormat&) const = default;
};

struct SampleFormat {
  int encoding = 0;  // 0 means linear
  int rate = 0;      // 0 means 11025
  int bits = 0;      // 0 means 16
};

// Fills the defaults in; false when the client buffer cannot take the format
// (only 16-bit linear samples at 8000 or 11025 Hz).
bool AcceptSampleFormat(SampleFormat& format);

// The engine annotation that selects the output rate.
const char* RateAnnotation(int rate);

}  // namespace vox
