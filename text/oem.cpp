/*
 * Converts one byte between the DOS and Windows code pages through the shared table.
 */
#include "text/oem.h"

namespace text {

char ConvertirCaracterOem(int direccion, char c) {
  const uint8_t b = static_cast<uint8_t>(c);
  if (b < 0x80 || b == 0xFF) return 0;
  if (direccion == 1) {
    if (b > 0xA8 && b != 0xAD) return 0;
    // The table is in DOS byte order from 0x80, so DOS byte b sits at index b - 0x80.
    return static_cast<char>(TablaOemAnsi[b - 0x80].second);
  }
  // The first match is taken, so the lowest DOS byte wins.
  for (const auto& [dos, ansi] : TablaOemAnsi)
    if (ansi == b) return static_cast<char>(dos);
  return 0;
}

}  // namespace text
