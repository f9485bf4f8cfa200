// Names made from a book's title, for the folders and files a book becomes
// (the MP3 folder of a conversion, a library folder copied from a CD).
//
// A name must be accepted by every volume a reader copies to, FAT sticks
// included: ":" becomes "," (so "Madrid: guía" reads "Madrid, guía"),
// / \ * ? " < > | and control characters become blanks, runs of blanks
// become one, and the name is trimmed. A title that leaves nothing, or only
// "." or "..", names the folder "Título desconocido". Titles are UTF-8
// (title.h); characters are never cut in half.
#pragma once

#include <string>
#include <string_view>

namespace daisy {

// The folder name of a book titled `title`.
std::string NombreDeCarpeta(std::string_view title);

// The short title put before the numbers of the files ("Ellibrod" for "El
// libro de arena"): the folder name without blanks, its first 8 characters.
std::string TituloCorto(std::string_view title);

}  // namespace daisy
