/*
 * Encodes 16-bit linear samples to G.711 mu-law and A-law codes. Mu-law goes through a 16384-entry
 * table built on first use from the upper 14 bits, while A-law is computed on each call from the
 * upper 13. Both find a segment with SegmentOf, take four step bits from the magnitude and invert
 * the code with a mask chosen by the sign.
 */
#include "speech/output/g711.h"

#include <array>

namespace vox {
namespace {

// The segment of a magnitude: the first end it does not exceed, 8 if none.
int SegmentOf(int value, const std::array<int, 8>& ends) {
  for (int seg = 0; seg < 8; ++seg) {
    if (value <= ends[seg]) return seg;
  }
  return 8;
}

uint8_t MuLawOf14(int value) {
  constexpr std::array<int, 8> kEnds = {0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF, 0x1FFF};
  constexpr int kClip = 8159;
  constexpr int kBias = 0x84 >> 2;
  int mask = 0xFF;
  if (value < 0) {
    value = -value;
    mask = 0x7F;
  }
  // Example: 32767 arrives as 8191 and is clipped to 8159. Adding the bias of 33 makes 8192, past
  // every end, so segment 8 yields 0x7F ^ 0xFF = 0x80.
  if (value > kClip) value = kClip;
  value += kBias;
  const int seg = SegmentOf(value, kEnds);
  if (seg >= 8) return static_cast<uint8_t>(0x7F ^ mask);
  const int code = (seg << 4) | ((value >> (seg + 1)) & 0xF);
  return static_cast<uint8_t>(code ^ mask);
}

const std::array<uint8_t, 16384>& MuLawTable() {
  static const std::array<uint8_t, 16384> table = [] {
    std::array<uint8_t, 16384> t{};
    for (int i = 0; i < 16384; ++i) t[i] = MuLawOf14(i - 8192);
    return t;
  }();
  return table;
}

}  // namespace

// sample >> 2 runs from -8192 to 8191, so the index stays within 0 to 16383.
uint8_t MuLawOf(int16_t sample) { return MuLawTable()[(sample >> 2) + 8192]; }

uint8_t ALawOf(int16_t sample) {
  constexpr std::array<int, 8> kEnds = {0x1F, 0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF};
  int value = sample >> 3;
  int mask = 0xD5;
  if (value < 0) {
    mask = 0x55;
    // Example: -1 >> 3 is -1, which becomes 0 here, giving 0 ^ 0x55 = 0x55.
    value = -value - 1;
  }
  const int seg = SegmentOf(value, kEnds);
  if (seg >= 8) return static_cast<uint8_t>(0x7F ^ mask);
  int code = seg << 4;
  code |= seg < 2 ? (value >> 1) & 0xF : (value >> seg) & 0xF;
  return static_cast<uint8_t>(code ^ mask);
}

}  // namespace vox
