/*
 * Converts UTF-8 to Windows-1252 one sequence at a time: ASCII bytes are copied, a valid multibyte
 * sequence goes from Decode to AppendAnsi as one code point, and a byte that starts no valid
 * sequence is copied alone and the scan resumes after it.
 */
#include "text/ansi/utf8_a_ansi.h"

#include <cstdint>

#include "text/ansi/code_point.h"

namespace text::ansi {
namespace {

// Length of the valid UTF-8 sequence at s[i] and its code point; 0 if invalid.
size_t Decode(std::string_view s, size_t i, uint32_t& cp) {
  const uint8_t b = static_cast<uint8_t>(s[i]);
  size_t len;
  if (b < 0x80) { cp = b; return 1; }
  // Lead bytes 0x80..0xC1 are rejected: these are continuation bytes and overlong two-byte forms.
  if (b >= 0xC2 && b <= 0xDF) { len = 2; cp = b & 0x1F; }
  else if (b >= 0xE0 && b <= 0xEF) { len = 3; cp = b & 0x0F; }
  else if (b >= 0xF0 && b <= 0xF4) { len = 4; cp = b & 0x07; }
  else return 0;
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const uint8_t c = static_cast<uint8_t>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // E.g. E2 82 AC gives 0x20AC with length 3; overlong, out-of-range and surrogate results are
  // invalid.
  if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return len;
}

}  // namespace

std::string Utf8AAnsi(std::string_view utf8) {
  if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const char c = utf8[i];
    if (static_cast<uint8_t>(c) < 0x80) {
      out += c;
      ++i;
      continue;
    }
    uint32_t cp;
    const size_t len = Decode(utf8, i, cp);
    if (len == 0) {
      out += c;
      ++i;
      continue;
    }
    i += len;
    AppendAnsi(out, cp);
  }
  return out;
}

}  // namespace text::ansi
