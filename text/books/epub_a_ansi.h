// An EPUB book (2 or 3) to Windows-1252 text: the package document named by
// META-INF/container.xml, its spine in order (linear items first, then those
// marked linear="no"), each XHTML document's text; the title from the
// package metadata.
#pragma once

#include <string_view>

#include "text/books/book_text.h"

namespace text::books {

LibroLeido EpubAAnsi(std::string_view contenedor);

}  // namespace text::books
