// HtmlAAnsi written as plainly as possible: each removal edits the text in
// place and each "until none is left" searches again from the start. Slow
// on big pages; the tests and the fuzz target hold the real one to it.
#pragma once

#include <string>
#include <string_view>

namespace text::ansi::literal {

std::string HtmlAAnsi(std::string_view pagina);

}  // namespace text::ansi::literal
