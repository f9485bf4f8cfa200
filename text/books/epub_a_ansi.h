// An EPUB book (2 or 3) to Windows-1252 text: the package document named by
// META-INF/container.xml, its spine in order (linear items first, then those
// marked linear="no"), each XHTML document's text; the title from the
// package metadata.
#pragma once

#include <string>
#include <string_view>

#include "text/books/book_text.h"

namespace text::books {

LibroLeido EpubAAnsi(std::string_view contenedor);

// Only the title (dc:title, UTF-8, as written): the container and package
// documents are read, not the book. Empty when there is none or the book
// cannot be read.
std::string TituloEpub(std::string_view contenedor);

}  // namespace text::books
