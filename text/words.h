// Word boundaries in a Windows-1252 text, with 1-based positions. A word is a
// run of bytes outside DelimitadoresPalabra.
#pragma once

#include <string>
#include <string_view>

namespace text {

// A word begins at pos: s[pos] is a word byte and pos is 1 or s[pos-1] is a
// delimiter. Positions outside the text are never word starts.
bool EsInicioPalabra(int pos, std::string_view s);
// A word ends at pos: s[pos] is a word byte and pos is the last position or
// s[pos+1] is a delimiter.
bool EsFinPalabra(int pos, std::string_view s);
// The word that begins at pos; empty when no word begins there.
std::string PalabraEn(int pos, std::string_view s);

}  // namespace text
