// Judges by content which book a ZIP container holds. The file kind
// judgement (file_kind.h) calls every container "bin"; the ANSI conversion
// asks this one too.
#pragma once

#include <string>
#include <string_view>

namespace text {

// "epub" (mimetype "application/epub+zip"), "odt" (mimetype
// "application/vnd.oasis.opendocument.text"), "docx" ([Content_Types].xml
// declaring a word-processing main document, transitional or strict), or
// empty for anything else, a damaged container or a missing file.
std::string TipoDeContenedor(const std::string& ruta);
std::string ContainerKindOfContent(std::string_view contenido);

}  // namespace text
