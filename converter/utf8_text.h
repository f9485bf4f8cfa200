// UTF-8 texts for a converter that speaks Windows-1252: the judgement of
// whether a text is UTF-8, its reading into Windows-1252, and the map
// between offsets in the text as read and offsets in the text as stored.
//
// Offsets are those of the line model (text_lines.h): every line break
// counts two. The restore file keeps offsets into the text as stored, so a
// resumed run finds its place whichever way the text was read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace converter {

// Valid UTF-8 holding at least one multi-byte sequence. Plain ASCII is not
// judged here: it reads the same in every code page.
bool IsUtf8Text(std::string_view bytes);

// Offsets in the text as read <-> offsets in the text as stored. Identity
// until a width step is added; offsets of 0 and below pass unchanged.
class OffsetMap {
 public:
  // From offset `read_offset` on, stored offsets run `extra` ahead.
  void AddStep(long long read_offset, long long extra);

  long long ToStored(long long read_offset) const;
  // An offset inside a stored character moves to the next character.
  long long FromStored(long long stored_offset) const;

 private:
  struct Step {
    long long read_offset;
    long long extra;
  };
  std::vector<Step> steps_;
};

// Reads valid UTF-8 into Windows-1252, one byte per character: the
// character itself where the code page has it, else the closest letter (a
// letter with its accent where the code page has the pair, else the bare
// letter; a combining accent joins the letter before it), else a blank. A
// byte order mark at the start is dropped. `offsets` receives the map.
std::string Utf8ToWindowsText(std::string_view utf8, OffsetMap* offsets);

}  // namespace converter
