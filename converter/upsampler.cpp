#include "converter/upsampler.h"

namespace converter {

void Upsampler::Expand(const int16_t* in, size_t count, int16_t* out) {
  int p = previous_;
  for (size_t i = 0; i < count; ++i) {
    const int a = in[i];
    const int d = a - p;  // full precision: the step may exceed 16 bits
    // Every point lies between p and a, so each fits a 16-bit sample.
    *out++ = static_cast<int16_t>(p + d / 4);
    *out++ = static_cast<int16_t>(p + d / 2);
    *out++ = static_cast<int16_t>(p + d / 2 + d / 4);
    *out++ = static_cast<int16_t>(a);
    p = a;
  }
  previous_ = p;
}

}  // namespace converter
