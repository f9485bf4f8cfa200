// The Word reader and its clean-up written as plainly as possible: each
// removal edits the text in place. Slow on big documents; the tests and the
// fuzz target hold the real ones to them.
#pragma once

#include <string>
#include <string_view>

namespace text::ansi::literal {

std::string LeerDocPorPalabras(std::string_view documento, std::string_view ruta);
std::string LimpiarTextoDoc(std::string_view texto);

}  // namespace text::ansi::literal
