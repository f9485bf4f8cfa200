#include "text/ansi/ascii_a_ansi.h"

#include "platform/codepage.h"

namespace text::ansi {

// The whole table, not only the bytes ConvertirCaracterOem converts one by
// one: a text judged DOS text is DOS text throughout, and Á Í Ó Ú « » lie
// beyond those bytes.
std::string ASCIIAANSI(std::string_view dos) { return platform::OemToAnsi(dos); }

}  // namespace text::ansi
