// The reading index on disk: the files base + ".cad", ".sod", ".pfd", ".pad",
// ".end", ".md" (base is the book's "info_di/" + the NCC's name with ".md"
// taken off, e.g. info_di/ncc). Files are written with CR LF through a new
// file renamed over the old, and marked hidden.
//
// Loading is tolerant: any line end, blank lines at the end ignored. A
// non-numeric .pad line empties the page list (the book still plays); lists
// that do not describe the same clips (unequal lengths, a non-numeric .pfd
// or .end line, no clip starting a file) make no index at all, so a damaged
// index is rebuilt rather than read out of range.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "daisy/index_lists.h"

namespace daisy {

// base + ".md" of the NCC `ncc_path`: its folder + "info_di/" + its name
// with the extension ".md".
std::string InfoBasePath(const std::string& ncc_path);

// Parses the index lists from file contents (a missing file: empty text).
// Nothing when the clip lists are unusable (see above); marks and .cad are
// taken as they are.
struct IndexTexts {
  std::string_view cad, sod, pfd, pad, end, md;
};
std::optional<IndexLists> ParseIndex(const IndexTexts& texts);

// Reads the files of `base`; nothing when the clip lists are unusable.
std::optional<IndexLists> LoadIndex(const std::string& base);

// The mark list of base + ".md" alone (empty when there is none).
std::vector<std::string> LoadMarks(const std::string& base);

// Writes each non-empty list among .pad, .cad, .pfd, .sod, .end (the marks
// are written by SaveMarks only), each file hidden; the file of an empty
// list is removed, so no list of an older index stays behind. 0 or the
// errno of the first failure.
int SaveIndex(const std::string& base, const IndexLists& lists);

// Writes the mark list to base + ".md", or removes that file when the list
// is empty. 0 or errno.
int SaveMarks(const std::string& base, const IndexLists& lists);

}  // namespace daisy
