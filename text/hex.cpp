/*
 * Builds upper-case hex digits from the lowest nibble upward.
 */
#include "text/hex.h"

namespace text {

std::string EnteroAHex(uint32_t valor, int ancho) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string digits;
  // Each digit goes in at the front, so 0xAB gives "B" and then "AB".
  for (; valor != 0; valor >>= 4) digits.insert(digits.begin(), kDigits[valor & 0xF]);
  // Padding only lengthens the digits; a negative or small ancho adds nothing.
  if (ancho > static_cast<int>(digits.size())) digits.insert(0, ancho - digits.size(), '0');
  return digits;
}

}  // namespace text
