// Single-byte conversion between the DOS code page 850 and Windows-1252, as the
// text converters apply it byte by byte.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "platform/codepage.h"

namespace text {

// (DOS byte, Windows byte) for each DOS byte 0x80..0xFE, in DOS byte order.
inline const std::array<std::pair<uint8_t, uint8_t>, 127>& TablaOemAnsi = platform::kOemAnsiTable;

// direccion 1: DOS to Windows, only for DOS bytes 0x80..0xA8 and 0xAD (the
// letters and signs of Spanish text; the box-drawing range is left alone).
// direccion 0: Windows to DOS, the first DOS byte whose pair holds c.
// Bytes below 0x80 and 0xFF answer 0, and so does every byte without a
// conversion: a caller replaces a byte only when the answer is not 0.
char ConvertirCaracterOem(int direccion, char c);

}  // namespace text
