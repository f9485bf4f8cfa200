// Cleans the client's text and cuts it into the segments the engine takes:
// control bytes become blanks, line breaks join or end segments, the
// engine's special bytes travel in their escaped forms, and language
// annotations are taken out of the text and become language switches.
#pragma once

#include <string>
#include <string_view>

#include "speech/languages/language_record.h"

namespace vox {

class SegmentSink {
 public:
  virtual ~SegmentSink() = default;
  // Each answers a result code; any failure ends the scan, except -14 from
  // a language switch, after which the scan goes on.
  virtual int Segment(std::string segment) = 0;
  virtual int Language(LanguageId id) = 0;
};

// A language annotation at text[at]: "`l", a non-zero language number and
// optionally a point and a dialect number. Answers the bytes it covers and
// stores the identifier, or 0 when there is none.
std::size_t ReadLanguageAnnotation(std::string_view text, std::size_t at, LanguageId* id);

// The byte that stands for `byte` in text handed to the engine.
unsigned char TranslateTextByte(unsigned char byte);

// Splits `text`; with `annotations` off every backquote, bracket and
// backslash is plain text. Answers the first failure, else -14 when a
// language switch answered it, else 0.
int SplitText(std::string_view text, bool annotations, SegmentSink& sink);

}  // namespace vox
