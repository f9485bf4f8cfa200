#include "text/ansi/ascii_a_ansi.h"

#include "platform/codepage.h"

namespace text::ansi {

// The whole table, not only the bytes ConvertirCaracterOem converts one by
// one: a text judged DOS text is DOS text throughout, and Á Í Ó Ú « » lie
// beyond those bytes.
std::string ASCIIAANSI(std::string_view dos) { return platform::OemToAnsi(dos); }

bool LeeComoDos(std::string_view texto) {
  long dos = 0;
  long windows = 0;
  for (const char c : texto) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0x81 || b == 0x82 || b == 0xA0 || (b >= 0xA2 && b <= 0xA5)) {
      ++dos;
    } else if ((b >= 0x91 && b <= 0x97) || b >= 0xE0) {
      ++windows;
    }
  }
  return dos >= windows;
}

}  // namespace text::ansi
