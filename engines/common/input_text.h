// Splits a piece of input text into what is spoken and the annotations that
// change the voice on the way, and numbers every character with its input
// position (the unit of markers and consumed counts).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engines/common/annotation.h"

namespace engines {

// One character to speak (a Windows-1252 byte) and its input position.
struct PositionedChar {
  char byte;
  uint32_t position;
};
using PositionedText = std::vector<PositionedChar>;

// A run of text to speak, then (unless it is the last run) the annotation
// that follows it; `end` is the input position just after the annotation.
struct InputRun {
  PositionedText text;
  bool has_annotation = false;
  Annotation annotation;
  uint32_t end = 0;
};

struct DecodedInput {
  std::vector<InputRun> runs;  // never empty
  uint32_t count = 0;          // characters of input, the implied blank included
};

// Decodes `text` whose first character sits at input position `start`.
// Escape forms (\[ \` \| \\^ \\\\ and a backslash before any other byte)
// stand for one character; an unescaped backquote starts an annotation; a
// piece that does not end with a blank counts one more character for the
// blank implied after it.
DecodedInput DecodeInput(std::string_view text, uint32_t start);

}  // namespace engines
