/*
 * Converts positioned Windows-1252 bytes to UTF-8, one code point per input character, recording
 * each character's position in the same order. PositionOf then maps espeak-ng's 1-based character
 * numbers back to input positions.
 */
#include "engines/espeak/engine_text.h"

#include <algorithm>
#include <string_view>

#include "platform/codepage.h"

namespace engines::espeak {
namespace {

bool Unspeakable(unsigned char b) {
  return (b < 0x20 && b != '\n') || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F ||
         b == 0x90 || b == 0x9D;
}

}  // namespace

uint32_t EngineText::PositionOf(int character) const {
  if (positions.empty()) return 0;
  // Out-of-range numbers are clamped: 0 or below gives the first position, and numbers past the
  // end give the last.
  const size_t index = static_cast<size_t>(std::clamp<int>(character - 1, 0, positions.size() - 1));
  return positions[index];
}

EngineText ToEngineText(const PositionedText& text) {
  EngineText out;
  out.utf8.reserve(text.size() + text.size() / 8);
  out.positions.reserve(text.size());
  for (const PositionedChar& c : text) {
    const auto b = static_cast<unsigned char>(c.byte);
    if (b < 0x80 || Unspeakable(b)) {
      out.utf8.push_back(Unspeakable(b) ? ' ' : c.byte);
    } else {
      // Each speakable byte from 0x80 up is converted on its own, so it yields exactly one code
      // point and pushes exactly one position.
      out.utf8 += platform::AnsiToUtf8(std::string_view(&c.byte, 1));
    }
    out.positions.push_back(c.position);
  }
  return out;
}

}  // namespace engines::espeak
