// The RTF reader on any bytes: it must end, without faults, whatever the
// nesting, escapes, code pages or binary runs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/ansi/rtf_a_texto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view rtf(reinterpret_cast<const char*>(data), size);
  // The reader only drops or maps bytes, except a few signs and line ends.
  if (text::ansi::RtfATexto(rtf).size() > 2 * size + 16) std::abort();
  return 0;
}
