// The dictionary volume file: plain Windows-1252 text anyone can edit.
//
//   ; comment lines start with ";" or "#"; blank lines are skipped
//   ONU=Naciones Unidas
//   [end]
//
// One entry a line: the key (blanks around it are ignored), "=", and the
// translation, which runs to the line end. The "[end]" line closes the
// file: a file without it was cut short and is refused, so that a damaged
// copy never replaces a volume with part of itself. After it only blank
// and comment lines may follow.
#pragma once

#include <string>
#include <string_view>

#include "engines/common/dictionary.h"

namespace engines {

inline constexpr std::string_view kDictionaryEndLine = "[end]";

// Reads the entries of a volume file's contents for volume `volume`. On
// failure answers false, leaves `entries` alone and says why in `error`.
bool ParseDictionaryText(std::string_view contents, int volume, Dictionary::Volume& entries,
                         std::string& error);

// The contents of a volume file holding `entries`.
std::string FormatDictionaryText(const Dictionary::Volume& entries);

// Reads a volume file (see ParseDictionaryText); the error names the file.
bool ReadDictionaryFile(const std::string& path, int volume, Dictionary::Volume& entries,
                        std::string& error);

// Writes a volume file: a new file renamed over the old one.
bool WriteDictionaryFile(const std::string& path, const Dictionary::Volume& entries,
                         std::string& error);

}  // namespace engines
