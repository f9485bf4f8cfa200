// A DAISY 3 book read whole from its package: the spine's SMIL files, every
// clip in reading order (the spine's, not the navigation's play order, so
// audio before the first heading belongs to the book), where each heading
// and page begins, and the reading index built from that, the same lists a
// DAISY 2.02 book gives (index_build.h), so instant reading treats both
// editions alike.
//
// Names in the lists are lower case and relative to the book folder (a
// SMIL file's audio is looked up beside it). A clip whose audio file is
// missing is left out, as in 2.02 books, and its file is named once in
// .missing_audio.
#pragma once

#include <string>
#include <vector>

#include "daisy/index_build.h"

namespace daisy {

class BookFolder;

struct ClipDaisy {
  std::string sod;         // audio file, lower case, relative to the book
  long long begin_us = 0;
  long long end_us = -1;   // -1: to the end of the file
  int level = 0;           // heading level starting at this clip, 1..6, or 0
  int page = 0;            // page ordinal starting at this clip, or 0
  std::string heading;     // label of the heading starting here
};

struct LibroDaisy3 {
  std::string title;
  std::vector<std::string> smil;           // spine SMIL files present, lower case, in order
  std::vector<ClipDaisy> clips;             // reading order
  std::vector<std::string> audio;           // first-reference order, no repeats
  std::vector<std::string> missing_audio;   // named by a SMIL file, absent
  std::vector<std::string> missing_smil;    // in the spine, absent (left out of the lists)
  std::vector<std::string> page_labels;     // by page ordinal - 1
  std::string dtbook;                       // the DTBook file, resolved on disk; "" when none
  bool audio_named = false;                 // some SMIL file names audio at all
  // Set when the package cannot be read; the lists are then empty.
  std::string message;
};

// Reads the book whose package is `package_path`, its files looked up in
// `book` (the package's folder).
LibroDaisy3 LeerLibroDaisy3(const std::string& package_path, BookFolder& book);

// A DAISY 2.02 book read into the same model from its NCC `ncc_path`: SMIL
// files in first-reference order of the NCC, each h1..h6 heading starting
// at the target of its first link. Pages are not read (the 2.02 reading
// index has its own builder, index_build.h).
LibroDaisy3 LeerLibroDaisy202(const std::string& ncc_path, BookFolder& book);

// The reading index of a book read by LeerLibroDaisy3. As for a 2.02 book,
// a missing SMIL file gives no index but its message.
BuiltIndex IndexDaisy3(const LibroDaisy3& libro);

}  // namespace daisy
