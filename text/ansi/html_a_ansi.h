// Turns an HTML page into the plain Windows-1252 text a reader listens to:
// scripts, head, comments and tags go, character references become letters,
// paragraph ends become CR LF, and empty lines vanish. Knows nothing of files:
// the caller reads the page and writes the answer to the ".@" file.
#pragma once

#include <string>
#include <string_view>

namespace text::ansi {

// `pagina` is the whole file as read. A page whose <meta> charset names UTF-8,
// or whose bytes are valid UTF-8 holding a multi-byte sequence, is first
// decoded to Windows-1252 (see Utf8AAnsi); any other page is taken as
// Windows-1252. Line ends of the answer: CR LF where a paragraph ended, a lone
// CR where the page had a line break. A '<' that does not open a tag (not
// followed by a letter, '/', '!' or '?') is text, and so are the brackets
// that "&lt;", "&gt;", "&#60;" and "&#62;" stand for.
std::string HtmlAAnsi(std::string_view pagina);

}  // namespace text::ansi
