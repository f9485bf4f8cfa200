#include "text/ansi/ascii_a_ansi.h"

#include "text/oem.h"

namespace text::ansi {

std::string ASCIIAANSI(std::string_view dos) {
  std::string out(dos);
  for (char& c : out)
    if (const char ansi = ConvertirCaracterOem(1, c); ansi != 0) c = ansi;
  return out;
}

}  // namespace text::ansi
