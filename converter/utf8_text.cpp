#include "converter/utf8_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "converter/text_lines.h"
#include "platform/codepage.h"

namespace converter {
namespace {

// Bare letters of U+0100..U+017F (Latin Extended-A), in code point order.
constexpr char kExtendedA[] =
    "AaAaAaCcCcCcCcDd" "DdEeEeEeEeEeGgGg" "GgGgHhHhIiIiIiIi" "IiIiJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOo" "OoOoRrRrRrSsSsSs" "SsTtTtTtUuUuUuUu" "UuUuWwYyYZzZzZzs";

struct Accent {
  uint32_t mark;
  const char* letters;
  const char* accented;  // Windows-1252, one byte per letter
};

// The combining accents whose pairs with a letter Windows-1252 holds.
constexpr Accent kAccents[] = {
    {0x300, "AEIOUaeiou", "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9"},
    {0x301, "AEIOUYaeiouy", "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD"},
    {0x302, "AEIOUaeiou", "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB"},
    {0x303, "ANOano", "\xC3\xD1\xD5\xE3\xF1\xF5"},
    {0x308, "AEIOUYaeiouy", "\xC4\xCB\xCF\xD6\xDC\x9F\xE4\xEB\xEF\xF6\xFC\xFF"},
    {0x30A, "Aa", "\xC5\xE5"},
    {0x30C, "SZsz", "\x8A\x8E\x9A\x9E"},
    {0x327, "Cc", "\xC7\xE7"},
};

constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

// Length of the sequence at s[i] and its code point; `s` is valid UTF-8.
size_t DecodeAt(std::string_view s, size_t i, uint32_t& cp) {
  const auto b = static_cast<uint8_t>(s[i]);
  const size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  cp = length == 1 ? b : b & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
  return length;
}

bool IsCombiningMark(uint32_t cp) { return cp >= 0x300 && cp <= 0x36F; }

// A letter of Windows-1252 for a Latin letter the code page lacks; 0 if none.
char ClosestLetter(uint32_t cp) {
  if (cp >= 0x100 && cp <= 0x17F) return kExtendedA[cp - 0x100];
  if (cp >= 0x1CD && cp <= 0x1D4) return "AaIiOoUu"[cp - 0x1CD];
  if (cp >= 0x218 && cp <= 0x21B) return "SsTt"[cp - 0x218];
  return 0;
}

char WindowsForm(std::string_view sequence, uint32_t cp) {
  // Zero bytes are gone before a text is judged, so 0 means "no form".
  const std::string ansi = platform::Utf8ToAnsi(sequence, '\0');
  if (ansi.size() == 1 && ansi[0] != '\0') return ansi[0];
  const char letter = ClosestLetter(cp);
  return letter ? letter : ' ';
}

// `letter` with the combining accent `mark`, or `letter` itself.
char WithAccent(char letter, uint32_t mark) {
  for (const Accent& accent : kAccents) {
    if (accent.mark != mark) continue;
    const char* at = std::strchr(accent.letters, letter);
    if (letter != '\0' && at) return accent.accented[at - accent.letters];
  }
  return letter;
}

// A line break that the line model counts two while the text holds one byte.
bool IsLoneBreak(std::string_view s, size_t i) {
  if (s[i] == '\r') return i + 1 >= s.size() || s[i + 1] != '\n';
  if (s[i] == '\n') return i == 0 || s[i - 1] != '\r';
  return false;
}

}  // namespace

bool IsUtf8Text(std::string_view bytes) {
  const bool multi_byte =
      std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; });
  return multi_byte && platform::IsValidUtf8(bytes);
}

void OffsetMap::AddStep(long long read_offset, long long extra) {
  if (!steps_.empty() && steps_.back().read_offset == read_offset)
    steps_.back().extra = extra;
  else
    steps_.push_back({read_offset, extra});
}

long long OffsetMap::ToStored(long long read_offset) const {
  if (read_offset <= 0) return read_offset;
  const auto after = std::upper_bound(steps_.begin(), steps_.end(), read_offset,
                                      [](long long value, const Step& s) { return value < s.read_offset; });
  return after == steps_.begin() ? read_offset : read_offset + std::prev(after)->extra;
}

long long OffsetMap::FromStored(long long stored_offset) const {
  if (stored_offset <= 0) return stored_offset;
  const auto after =
      std::upper_bound(steps_.begin(), steps_.end(), stored_offset,
                       [](long long value, const Step& s) { return value < s.read_offset + s.extra; });
  return after == steps_.begin() ? stored_offset : stored_offset - std::prev(after)->extra;
}

std::string Utf8ToWindowsText(std::string_view utf8, OffsetMap* offsets) {
  OffsetMap unused;
  OffsetMap& map = offsets ? *offsets : unused;
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  if (utf8.size() >= 3 && std::memcmp(utf8.data(), kByteOrderMark, 3) == 0) {
    i = 3;
    map.AddStep(0, 3);
  }
  long long lone_breaks = 0;
  for (; i < utf8.size();) {
    if (static_cast<uint8_t>(utf8[i]) < 0x80) {
      lone_breaks += IsLoneBreak(utf8, i);
      out += utf8[i++];
      continue;
    }
    uint32_t cp = 0;
    const size_t length = DecodeAt(utf8, i, cp);
    if (IsCombiningMark(cp) && !out.empty() && !IsBlank(out.back()))
      out.back() = WithAccent(out.back(), cp);
    else
      out += WindowsForm(utf8.substr(i, length), cp);
    i += length;
    // Only multi-byte characters change how far the stored text runs ahead.
    map.AddStep(static_cast<long long>(out.size()) + lone_breaks,
                static_cast<long long>(i) - static_cast<long long>(out.size()));
  }
  return out;
}

}  // namespace converter
