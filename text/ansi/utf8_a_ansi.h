// UTF-8 text (a page, a text file, the output of pdftotext or of the office
// program) to Windows-1252. Knows nothing of files.
#pragma once

#include <string>
#include <string_view>

namespace text::ansi {

// Each character becomes its Windows-1252 byte; the typographic ligatures
// (ﬀ ﬁ ﬂ ﬃ ﬄ ﬅ ﬆ) are spelt out; a Latin letter with marks Windows-1252
// lacks (ā ł ő ...) becomes the letter without them; other spaces become a
// blank and zero-width characters (a byte-order mark among them) nothing;
// any other character becomes '?'. Bytes that are not valid UTF-8 are kept
// as they are (taken as Windows-1252). Line ends are left as they are.
std::string Utf8AAnsi(std::string_view utf8);

// Whether a text is UTF-8 at all: EsUtf8Multibyte in text/file_kind.h.

}  // namespace text::ansi
