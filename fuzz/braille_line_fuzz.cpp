// Braille-code line reading over arbitrary lines: no out-of-range access, and
// an empty line stays empty.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/braille_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string line(reinterpret_cast<const char*>(data), size);
  const std::string out = text::LineaBrailleATexto(line);
  if (line.empty() && !out.empty()) std::abort();
  return 0;
}
