// The text of a DTBook (the content document of a text-only DAISY 3 book)
// as Windows-1252 text the text-to-speech line speaks: the book's blocks
// (headings, paragraphs, list items, table rows, page numbers) each on
// lines of their own; a formula
// reads its spoken form (MathML alttext) when it has one; images are left
// out. The parser reads no DTD and loads no entity (book_text.h).
#pragma once

#include <string_view>

#include "text/books/book_text.h"

namespace text::books {

// The text of the bytes of a DTBook; `error` set when they are not one.
LibroLeido DtbookAAnsi(std::string_view bytes);

}  // namespace text::books
