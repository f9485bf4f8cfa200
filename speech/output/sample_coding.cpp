/*
 * Turns 16-bit samples into the bytes of each SampleCoding, appending them to a string;
 * BytesPerSample gives 2 for the two 16-bit codings and 1 for the rest.
 */
#include "speech/output/sample_coding.h"

#include "speech/output/g711.h"

namespace vox {

int BytesPerSample(SampleCoding coding) {
  return coding == SampleCoding::kLinear16Le || coding == SampleCoding::kLinear16Be ? 2 : 1;
}

void EncodeSamples(SampleCoding coding, const int16_t* samples, std::size_t count,
                   std::string& out) {
  // Reserves room for the whole append at once.
  out.reserve(out.size() + count * static_cast<std::size_t>(BytesPerSample(coding)));
  for (std::size_t i = 0; i < count; ++i) {
    const int16_t s = samples[i];
    // The unsigned copy keeps the two's-complement bit pattern, so shifting and masking split the
    // bytes without sign extension.
    const auto u = static_cast<uint16_t>(s);
    switch (coding) {
      case SampleCoding::kUnsigned8:
        // Keeps the high byte and moves it up by 128: -32768 becomes 0, 0 becomes 128, and 32767
        // becomes 255.
        out.push_back(static_cast<char>((s >> 8) + 128));
        break;
      case SampleCoding::kSigned8:
        out.push_back(static_cast<char>(s >> 8));
        break;
      case SampleCoding::kLinear16Le:
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
        break;
      case SampleCoding::kLinear16Be:
        out.push_back(static_cast<char>(u >> 8));
        out.push_back(static_cast<char>(u & 0xFF));
        break;
      case SampleCoding::kMuLaw:
        out.push_back(static_cast<char>(MuLawOf(s)));
        break;
      case SampleCoding::kALaw:
        out.push_back(static_cast<char>(ALawOf(s)));
        break;
    }
  }
}

}  // namespace vox
