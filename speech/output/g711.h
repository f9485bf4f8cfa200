// G.711 companding of 16-bit linear samples to 8-bit mu-law and A-law.
#pragma once

#include <cstdint>

namespace vox {

// From the upper 14 bits of the sample, through a table.
uint8_t MuLawOf(int16_t sample);
// Segment encoding; the result is inverted with 0xD5 for samples of 0 and
// more, 0x55 for negative ones.
uint8_t ALawOf(int16_t sample);

}  // namespace vox
