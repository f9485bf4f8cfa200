// Takes a piece out of a text by its opening and closing delimiters.
#pragma once

#include <string>
#include <string_view>

namespace text {

// patron names the delimiters, either as "[" opening "][" closing "]" (each
// may be several bytes, e.g. "[\][\]") or as two single bytes (opening,
// closing). When texto at the 1-based position pos begins with the opening
// delimiter and the closing one occurs after it, answers the text between
// them; otherwise (or for a pattern of neither form) answers empty.
std::string ExtraerDelimitado(std::string_view patron, int pos, std::string_view texto);

}  // namespace text
