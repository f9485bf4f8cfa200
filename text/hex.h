// Hexadecimal text of an unsigned 32-bit value.
#pragma once

#include <cstdint>
#include <string>

namespace text {

// Upper-case hexadecimal digits of valor without leading zeros (no digit at
// all for 0), padded on the left with '0' up to ancho characters.
std::string EnteroAHex(uint32_t valor, int ancho);

}  // namespace text
