// UTF-8 text (a page, a text file, the output of pdftotext or of the office
// program) to Windows-1252. Knows nothing of files.
#pragma once

#include <string>
#include <string_view>

namespace text::ansi {

// Each character becomes its Windows-1252 byte; the typographic ligatures
// (ﬀ ﬁ ﬂ ﬃ ﬄ ﬅ ﬆ) are spelt out; a character with no Windows-1252 form
// becomes '?'. A byte-order mark at the start is dropped. Bytes that are not
// valid UTF-8 are kept as they are (taken as Windows-1252). Line ends are
// left as they are.
std::string Utf8AAnsi(std::string_view utf8);

// Whether a text is UTF-8 at all: EsUtf8Multibyte in text/file_kind.h.

}  // namespace text::ansi
