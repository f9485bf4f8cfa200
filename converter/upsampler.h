// Expansion of the speech samples to four times their rate by straight-line
// interpolation from the previous sample, which is carried across buffers
// and fragments for the whole run.
#pragma once

#include <cstddef>
#include <cstdint>

namespace converter {

class Upsampler {
 public:
  // Writes 4 * count samples to `out`.
  void Expand(const int16_t* in, size_t count, int16_t* out);

 private:
  int previous_ = 0;
};

}  // namespace converter
