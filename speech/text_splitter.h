// Cleans the client's text and cuts it into the segments the engine takes:
// control bytes become blanks, line breaks join or end segments, the
// engine's special bytes travel in their escaped forms, and language
// annotations are taken out of the text and become language switches.
#pragma once

#include <string>
#include <string_view>

#include "speech/language_record.h"

namespace vox {

class SegmentSink {
 public:
  virtual ~SegmentSink() = default;
  // Each answers a result code; any failure ends the scan, except -14 from
  // a language switch, after which the scan goes on.
  virtual int Segment(std::string segment) = 0;
  virtual int Language(LanguageId id) = 0;
};

// The byte that stands for `byte` in text handed to the engine.
unsigned char TranslateTextByte(unsigned char byte);

// Splits `text`; with `annotations` off every backquote, bracket and
// backslash is plain text. Answers the first failure, else -14 when a
// language switch answered it, else 0.
int SplitText(std::string_view text, bool annotations, SegmentSink& sink);

}  // namespace vox
