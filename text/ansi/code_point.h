// One Unicode character to its Windows-1252 byte, shared by the readers that
// meet text beyond the code page (UTF-8 pages and files, RTF "\u").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace text::ansi {

// The Windows-1252 byte of code point `cp`, or -1 when it has none.
int AnsiDeCodigo(uint32_t cp);

// What a typographic ligature (U+FB00..U+FB06) spells, or empty.
std::string_view LigaduraDeletreada(uint32_t cp);

// The letter without its marks for a Latin letter Windows-1252 lacks
// (ā ł ő ş ...), or 0.
char LetraCercana(uint32_t cp);

// Appends what stands for `cp` in a Windows-1252 text: its byte, a spelt-out
// ligature, the closest letter, a blank for the other spaces, '-' for the
// other hyphens, nothing for zero-width characters, else '?'.
void AppendAnsi(std::string& out, uint32_t cp);

}  // namespace text::ansi
