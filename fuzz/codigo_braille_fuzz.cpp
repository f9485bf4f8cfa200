// Writing arbitrary texts as Braille code at both page widths, and reading
// whole files of Braille code back (the input itself and the code written):
// no crash, no hang, every line of the code ends in CR LF and no stray CR or
// LF is left in a line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/ansi/braille_a_ansi.h"
#include "text/braille/codigo_braille.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  text::ansi::BrailleAANSI(text);
  for (int columns : {34, 42}) {
    const std::optional<std::string> code = text::braille::CodigoBraille(text, columns, 28);
    if (!code) continue;
    text::ansi::BrailleAANSI(*code);
    if (code->size() < 2 || code->compare(code->size() - 2, 2, "\r\n") != 0) std::abort();
    for (size_t i = 0; i < code->size(); ++i) {
      const bool pair = (*code)[i] == '\r' ? i + 1 < code->size() && (*code)[i + 1] == '\n'
                        : (*code)[i] == '\n' ? i > 0 && (*code)[i - 1] == '\r'
                                             : true;
      if (!pair) std::abort();
    }
  }
  return 0;
}
