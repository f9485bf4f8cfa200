// Reads an RTF document as a rich-text control saves it as plain text: body
// text only, in Windows-1252, paragraphs and table rows ending in CR LF, tabs
// and cells (nested ones too) as TAB. Field results are kept, field codes are
// not; font, colour and style tables, pictures, objects, headers, footers,
// footnotes, hidden text and every "\*" destination are left out. Knows
// nothing of files.
#pragma once

#include <string>
#include <string_view>

namespace text::ansi {

// `rtf` is the whole file. "\'xx" bytes are read in the document's "\ansicpg"
// code page (1252 when absent) and converted to Windows-1252; "\uN" gives its
// Windows-1252 form when there is one, else the fallback the document wrote
// after it ("\uc"). Malformed or truncated input gives what could be read,
// never an error.
std::string RtfATexto(std::string_view rtf);

}  // namespace text::ansi
