#include "text/ansi/code_point.h"

#include <array>
#include <string>

#include "platform/codepage.h"

namespace text::ansi {
namespace {

// Code points of Windows-1252 bytes 0x80..0x9F, taken from the platform's
// own table so the two never disagree.
const std::array<uint32_t, 32>& HighRow() {
  static const std::array<uint32_t, 32> row = [] {
    std::array<uint32_t, 32> r{};
    for (int b = 0x80; b < 0xA0; ++b) {
      const std::string u = platform::AnsiToUtf8(std::string(1, static_cast<char>(b)));
      uint32_t cp = static_cast<unsigned char>(u[0]) & (u.size() == 2 ? 0x1F : 0x0F);
      for (size_t k = 1; k < u.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(u[k]) & 0x3F);
      r[b - 0x80] = cp;
    }
    return r;
  }();
  return row;
}

}  // namespace

int AnsiDeCodigo(uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  const auto& row = HighRow();
  for (int i = 0; i < 32; ++i)
    if (row[i] == cp && cp > 0x9F) return 0x80 + i;
  return -1;
}

std::string_view LigaduraDeletreada(uint32_t cp) {
  switch (cp) {
    case 0xFB00: return "ff";
    case 0xFB01: return "fi";
    case 0xFB02: return "fl";
    case 0xFB03: return "ffi";
    case 0xFB04: return "ffl";
    case 0xFB05: case 0xFB06: return "st";
    default: return {};
  }
}

}  // namespace text::ansi
