// DOS text (code page 850) to Windows-1252, byte by byte, line breaks kept.
// Knows nothing of files.
#pragma once

#include <string>
#include <string_view>

namespace text::ansi {

// Every byte that ConvertirCaracterOem(1, byte) converts (the letters and
// signs of Spanish text, DOS bytes 0x80..0xA8 and 0xAD) is replaced; every
// other byte, box drawing included, is kept as it is.
std::string ASCIIAANSI(std::string_view dos);

}  // namespace text::ansi
