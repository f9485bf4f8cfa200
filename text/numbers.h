// Numbers in a Windows-1252 text, with 1-based positions. A number is a run of
// digits; a ',' between two digits is its decimal comma and stays inside it.
#pragma once

#include <string>
#include <string_view>

namespace text {

// A number begins at pos: s[pos] is a digit and the byte before it (if any)
// is neither a digit nor ','.
bool EsInicioNumero(int pos, std::string_view s);
// A number ends at pos: s[pos] is a digit and the next byte is neither a
// digit nor a ',' followed by a digit.
bool EsFinNumero(int pos, std::string_view s);

// Steps over |n| number starts from pos: towards the end when n > 0, towards
// the start when n < 0. The walk begins at the neighbour of pos, so a number
// that begins at pos itself is not counted. Answers the position of the
// |n|-th start met, or 0 when the walk leaves the text first, n is 0, or
// pos + 1 lies beyond the text.
int BuscarNumero(int n, int pos, std::string_view s);

// The number that begins at or before pos (the nearest such start), from its
// first digit to its last; empty when no number begins at or before pos.
std::string NumeroEn(int pos, std::string_view s);

}  // namespace text
