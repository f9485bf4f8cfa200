// Turns a whole Spanish Braille-code transcription into readable Windows-1252
// text: lines through LineaBrailleATexto, words split at line ends rejoined,
// paragraphs kept, index and end-of-volume matter left out. Knows nothing of
// files.
#pragma once

#include <string>
#include <string_view>

namespace text::ansi {

// `braille` is the whole file. A line ends at CR, at CR LF or at a lone LF.
// The answer has CR LF line ends: one per paragraph or heading, and one kept
// after a line that ends in '.'.
std::string BrailleAANSI(std::string_view braille);

}  // namespace text::ansi
