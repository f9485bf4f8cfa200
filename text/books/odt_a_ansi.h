// An OpenDocument text to Windows-1252 text: content.xml's headings,
// paragraphs, lists and tables (cells apart by TAB), its space, tab and
// line-break marks, then its notes.
#pragma once

#include <string_view>

#include "text/books/book_text.h"

namespace text::books {

LibroLeido OdtAAnsi(std::string_view contenedor);

}  // namespace text::books
