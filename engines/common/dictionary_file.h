// The dictionary volume file: plain Windows-1252 text anyone can edit.
//
//   ; comment lines start with ";" or "#"
//   key=translation
//
// One entry a line; the key is one word, the translation runs to the line end.
#pragma once

#include <string>

#include "engines/common/dictionary.h"

namespace engines {

// Reads a volume file. On failure answers false and says why in `error`
// (the file cannot be read, or the line that is not an entry).
bool ReadDictionaryFile(const std::string& path, Dictionary::Volume& volume, std::string& error);

// Writes a volume file: a new file renamed over the old one.
bool WriteDictionaryFile(const std::string& path, const Dictionary::Volume& volume,
                         std::string& error);

}  // namespace engines
