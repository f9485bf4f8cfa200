// The instant-reading library: the books below one folder (in this build
// "Mis libros para ORBALINE/Leer en formato DAISY" in the user's documents
// folder; the caller passes it) and which of them is current.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace daisy {

// Full paths of every "ncc.html" (any letter case) in `library` and the
// folders below it: a folder's own file before its subfolders, names in
// order. A folder without one that holds a DAISY 3 package (package.h) is
// listed by its package file. A hidden "info_di" folder holds no book and is not entered.
// Empty when the library does not exist.
std::vector<std::string> HacerListaLibrosDaisy(const std::string& library);

// `ult_lib_daisy` when it indexes a book of `count`, else 0.
int ClampBook(int ult_lib_daisy, size_t count);

}  // namespace daisy
