// A word-processing document in the Office Open XML container (transitional
// or strict) to Windows-1252 text: the main document part found through the
// package relationships, its paragraphs, tables (cells apart by TAB, rows by
// line ends), lists and text boxes, then its footnotes and endnotes, each
// once. Comments, deleted text and field instructions are left out; field
// results stay.
#pragma once

#include <string_view>

#include "text/books/book_text.h"

namespace text::books {

LibroLeido DocxAAnsi(std::string_view contenedor);

}  // namespace text::books
