// Joining the NCC files of a book that came as several volumes gathered in
// one folder ("ncc.html", "ncc00000.html", ...) into one NCC: the head of
// the first part, the body entries of every part in order, and the book's
// file-count and size metadata recomputed for the whole folder.
//
// Parts are taken in name order without regard to case ("NCC00001.HTML"
// after "ncc00000.html"). In the head, the values of ncc:totaltime (left
// empty: the joined book has no single total), ncc:kbytesize and ncc:files
// are rewritten where the meta element is written name first
// (`name="ncc:files" content="..."`). Every occurrence of ncc:files gets the
// running count: the second one reads twice the count, as books made by the
// old tools expect.
//
// Body entries are what lies between a part's body start tag (with or
// without attributes) and its closing tag, so an entry written on the same
// line as a body or html tag is kept. The closing tags are written in the
// letter case of the first part's start tags, so an XHTML NCC stays
// well-formed. Lines end in CR LF; other bytes are kept as they are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace daisy {

// What the joined NCC states of the book's folder: the number of files
// whose extension is smil, mp3 or mpg (any case), and their total size.
struct BookTotals {
  uint64_t files = 0;
  uint64_t bytes = 0;
};

// The joined NCC of `parts` (their bytes, already in order). Empty parts
// are allowed; an empty list gives an empty text.
std::string MergeNccParts(const std::vector<std::string_view>& parts, const BookTotals& totals);

// The totals of the files of `folder`. Throws DaisyError naming the file
// whose size cannot be read.
BookTotals CountBookFiles(const std::string& folder);

// Names sorted as the parts are joined: without regard to ASCII case, then
// as bytes.
void SortNccNames(std::vector<std::string>& paths);

// Reads the NCC parts `paths` (any order; the book folder is the first
// one's folder), joins them and writes `output` through a new file renamed
// over any older one. Throws DaisyError on a part that cannot be read, a
// size that cannot be read, or an output that cannot be written.
void FundirNcc(std::vector<std::string> paths, const std::string& output);

}  // namespace daisy
