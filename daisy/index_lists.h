// The reading index of one book: what instant reading needs to jump by clip,
// section, heading, page and mark without reading the NCC and SMIL files
// again. A clip is one audio element of a SMIL file; entry n of sod, pfd,
// pad and end describe the same clip n.
//
// On disk (index_files.h) each list is a text file, one entry per line,
// written with CR LF, in the book's hidden "info_di" folder: base + ".cad",
// ".sod", ".pfd", ".pad", ".end", ".md".
#pragma once

#include <string>
#include <vector>

namespace daisy {

struct IndexLists {
  std::vector<std::string> cad;  // SMIL names in first-reference order of the NCC
  std::vector<std::string> sod;  // per clip: sound file name (relative to the book)
  std::vector<long long> pfd;    // per clip: start within its file, ms
  std::vector<int> pad;          // per clip: page ordinal starting there, or 0; empty: no pages
  std::vector<int> end;          // per clip: heading level 1..6 starting there, or 0
  std::vector<std::string> md;   // marks, "sound name|ms", sorted as text

  size_t clips() const { return sod.size(); }
  bool empty() const { return sod.empty(); }
  void Clear();
  // The clip lists agree: sod, pfd and end of one length, pad empty or of
  // that length too, and some clip starts a file (pfd 0).
  bool Consistent() const;
};

}  // namespace daisy
