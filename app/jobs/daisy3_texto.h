// A text-only DAISY 3 book in the origin is spoken from its text: its
// DTBook becomes a Windows-1252 text beside it, named after the book's
// title, which the text-to-speech line then takes like any other text.
#pragma once

#include <string>

namespace app {

// Writes the text of the text-only DAISY 3 book of `carpeta` (none when the
// folder holds no such book, or its text is already there). Answers the
// text's path, or "". Throws OrbalineError when the text cannot be written
// or the DTBook cannot be read.
std::string TextoDeLibroDaisy3(const std::string& carpeta);

}  // namespace app
