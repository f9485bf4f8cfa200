// The navigation control file of a DAISY 3 book: its headings (nested
// navPoints), its pages (pageTargets) and its note lists (navLists).
//
// A navPoint's level is the N of its class "hN" (1..6); without one, the
// depth of its nesting (deeper than 6 counts as 6). Targets are the content
// element's src, "file.smil#id"; entries without one are left out (their
// children are still read). Labels are the navLabel's text, blanks
// normalised.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace daisy {

struct NcxEntry {
  std::string label;
  std::string src;    // "file.smil#id", as written
  int level = 0;      // headings: 1..6; pages and notes: 0
  std::string value;  // pages: the value attribute (may differ from the label)
};

struct Ncx {
  bool valid = false;  // the bytes were an ncx document
  bool has_nav_map = false;
  std::string doc_title;
  std::vector<NcxEntry> headings;  // navMap order
  std::vector<NcxEntry> pages;     // pageList order
  std::vector<NcxEntry> notes;     // every navList's targets, in order
};

Ncx ReadNcx(std::string_view bytes);

}  // namespace daisy
