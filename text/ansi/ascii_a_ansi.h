// DOS text (code page 850) to Windows-1252, byte by byte, line breaks kept.
// Knows nothing of files.
#pragma once

#include <string>
#include <string_view>

namespace text::ansi {

// Every byte 0x80..0xFE goes through the DOS table (TablaOemAnsi): the
// accented capitals and the guillemets of Spanish text as well as the
// lower-case letters; box-drawing bytes fold to '_', 0xA6, '+' and '-'. The
// DOS no-break space 0xFF becomes 0xA0. ASCII is kept as it is.
std::string ASCIIAANSI(std::string_view dos);

}  // namespace text::ansi
