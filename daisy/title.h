// The title of a DAISY book: the content of its NCC's dc:title meta element.
// The element is found whatever the order of its attributes, their quotes
// ("..." or '...') and the letter case of the name; XML character and entity
// references are decoded; runs of blanks, tabs and line ends become one
// blank. The bytes become text by the rule for book texts: UTF-8 when they
// are valid UTF-8, else Windows-1252. The title is always UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace daisy {

inline constexpr char kTituloDesconocido[] = "Título desconocido";
inline constexpr char kErrorTitulo[] = "Error: imposible obtener título de libro Daisy";

// The title in the bytes of an NCC; nothing when it has no dc:title meta
// element with a content, or that content is blank.
std::optional<std::string> TitleFromNcc(std::string_view ncc_bytes);

// The title of the first "ncc*.html" (any case, names in order) of `folder`;
// in a folder without one, the dc:Title of its DAISY 3 package.
// Throws DaisyError(kErrorTitulo) when there is no such file or no title.
std::string TituloDeObra(const std::string& folder);

}  // namespace daisy
