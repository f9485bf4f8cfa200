// The restore file: CR LF lines.
//   1  "ATTENZIONE!!! Non modificare questo file."
//   2  destination "::" fragment size "::" group size
//   3  the file in hand: its path alone, or path "::" offset "::" next
//      fragment, or path "::-1::" fragment count
//   4... the remaining input files
#pragma once

#include <string>
#include <string_view>

#include "converter/job_list.h"

namespace converter {

inline constexpr std::string_view kRestoreWarningLine = "ATTENZIONE!!! Non modificare questo file.";

// The file's text for `job`. A job without files has only lines 1 and 2.
std::string FormatRestoreFile(const JobList& job);

// Reads the text of a restore file (CR LF or LF lines). A line ending in
// "::" number "::" number is split before them, so names may hold "::".
// Line 2 without "::" keeps `fragment_size` and group size 0; line 3
// without "::" gives no position. Fewer than three lines, a number that does not parse, or numbers
// no run could have written (a fragment size outside 1..131072, a group size other
// than 0 or 5..50, an offset below -1, a fragment number below 1) throw
// ConverterError "Errore nel file di ripristino".
JobList ParseRestoreFile(std::string_view text, int64_t fragment_size);

// Writes `job` to `path` through a new file renamed over the old one, so a
// crash leaves either the old or the new file whole. Throws ConverterError
// "Errore durante la scrittura del file di ripristino (codice <errno>)".
void WriteRestoreFile(const std::string& path, const JobList& job);

// Loads and parses the restore file at `path`; a missing file throws
// "Il file di ripristino non esiste".
JobList ReadRestoreFile(const std::string& path, int64_t fragment_size);

}  // namespace converter
