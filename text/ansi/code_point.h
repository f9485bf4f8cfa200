// One Unicode character to its Windows-1252 byte, shared by the readers that
// meet text beyond the code page (UTF-8 pages and files, RTF "\u").
#pragma once

#include <cstdint>
#include <string_view>

namespace text::ansi {

// The Windows-1252 byte of code point `cp`, or -1 when it has none.
int AnsiDeCodigo(uint32_t cp);

// What a typographic ligature (U+FB00..U+FB06) spells, or empty.
std::string_view LigaduraDeletreada(uint32_t cp);

}  // namespace text::ansi
