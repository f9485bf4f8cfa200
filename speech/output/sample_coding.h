// How 16-bit linear samples are laid out in an output's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vox {

enum class SampleCoding {
  kUnsigned8,    // WAV and wave device: offset to 128
  kSigned8,      // AU 8-bit linear
  kLinear16Le,   // WAV and wave device
  kLinear16Be,   // AU
  kMuLaw,        // G.711
  kALaw,         // G.711
};

int BytesPerSample(SampleCoding coding);
// Appends the encoded samples to `out`.
void EncodeSamples(SampleCoding coding, const int16_t* samples, std::size_t count,
                   std::string& out);

}  // namespace vox
