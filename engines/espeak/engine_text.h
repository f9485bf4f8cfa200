// The text espeak-ng is given: UTF-8, with the input position of each code
// point so that espeak-ng's character positions lead back to the caller's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engines/common/input_text.h"

namespace engines::espeak {

struct EngineText {
  std::string utf8;
  std::vector<uint32_t> positions;  // one per code point of utf8

  // Input position of espeak-ng's 1-based character number (clamped).
  uint32_t PositionOf(int character) const;
};

// Windows-1252 to UTF-8. Control bytes and the five bytes Windows-1252 leaves
// undefined become blanks, so nothing unspeakable reaches the voice.
EngineText ToEngineText(const PositionedText& text);

}  // namespace engines::espeak
