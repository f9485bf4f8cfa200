// Byte-level code pages: Windows-1252 (the text of every file), the DOS code
// page 850 table used to read DOS texts, and UTF-8 at the boundaries (file
// names, console, UI strings).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// The DOS-to-Windows table: one (code page 850 byte, Windows-1252 byte) pair
// for each DOS byte 0x80..0xFE, in DOS byte order. Box-drawing bytes fold to
// '_', '|'-like 0xA6, '+' and '-'.
extern const std::array<std::pair<uint8_t, uint8_t>, 127> kOemAnsiTable;

// Converts a whole DOS text: bytes 0x80..0xFE through kOemAnsiTable, 0xFF to
// the no-break space 0xA0, ASCII unchanged.
std::string OemToAnsi(std::string_view dos);

// Windows-1252 letter case (ASCII letters, the accented letters, and the
// pairs Š/š, Œ/œ, Ž/ž, Ÿ/ÿ). Other bytes are returned unchanged.
char UpperAnsi(char c);
char LowerAnsi(char c);
std::string UpperAnsi(std::string_view s);
std::string LowerAnsi(std::string_view s);

// Windows-1252 <-> UTF-8. Bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D map to the C1
// controls of the same value, so every byte string survives a round trip.
std::string AnsiToUtf8(std::string_view ansi);
// Characters without a Windows-1252 form become `replacement`; invalid UTF-8
// sequences are taken byte by byte as Windows-1252.
std::string Utf8ToAnsi(std::string_view utf8, char replacement = '?');
bool IsValidUtf8(std::string_view s);
// Appends code point `cp` (below 0x10000) as UTF-8.
void AppendUtf8(std::string& out, uint32_t cp);
// A byte text of unknown origin shown to the user: kept when it is valid
// UTF-8, else read as Windows-1252.
std::string DisplayText(std::string_view bytes);

}  // namespace platform
