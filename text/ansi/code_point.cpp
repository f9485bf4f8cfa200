/*
 * Maps a Unicode code point to what stands for it in Windows-1252 text. AppendAnsi tries, in
 * order, a direct byte from AnsiDeCodigo, a ligature spelt out, a mark-free Latin letter from two
 * fixed tables, and then space, hyphen, dash, nothing or '?'. The row for bytes 0x80..0x9F is
 * built once from platform::AnsiToUtf8, so this mapping and the platform's conversion agree.
 */
#include "text/ansi/code_point.h"

#include <array>
#include <string>

#include "platform/codepage.h"

namespace text::ansi {
namespace {

// Code points of Windows-1252 bytes 0x80..0x9F, taken from the platform's
// own table so the two never disagree.
const std::array<uint32_t, 32>& HighRow() {
  // A function-local static, built on the first call and reused by every later one.
  static const std::array<uint32_t, 32> row = [] {
    std::array<uint32_t, 32> r{};
    for (int b = 0x80; b < 0xA0; ++b) {
      const std::string u = platform::AnsiToUtf8(std::string(1, static_cast<char>(b)));
      // Decodes each byte's UTF-8: the lead byte is masked to 5 bits for two-byte sequences or 4
      // bits otherwise, and each continuation byte adds 6 bits. For "\xE2\x82\xAC": 0x2, then
      // (0x2<<6)|0x02 = 0x82, then (0x82<<6)|0x2C = 0x20AC.
      uint32_t cp = static_cast<unsigned char>(u[0]) & (u.size() == 2 ? 0x1F : 0x0F);
      for (size_t k = 1; k < u.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(u[k]) & 0x3F);
      r[b - 0x80] = cp;
    }
    return r;
  }();
  return row;
}

// Latin letters with marks that Windows-1252 lacks: the letter without its
// marks ('.' where there is none), for U+0100..U+024F and U+1E00..U+1EFF.
constexpr std::string_view kLatinExtended =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi..JjKk.LlLlLl."
    ".LlNnNnNn...OoOoOo..RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZz."
    "................................Oo.............Uu..............."
    ".............AaIiOoUuUuUuUuUu.AaAa....GgKkOoOo..j...Gg..NnAa...."
    "AaAaEeEeIiIiOoOoRrRrUuUuSsTt..Hh......AaEeOoOoOoOoYy............"
    "................";
constexpr std::string_view kLatinAdditional =
    "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFfGgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"
    "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRrSsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"
    "WwWwWwWwWwXxXxYyZzZzZzhtwy......AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"
    "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOoOoOoUuUuUuUuUuUuUuYyYyYyYy......";

}  // namespace

int AnsiDeCodigo(uint32_t cp) {
  // Below 0x80 and in 0xA0..0xFF the code point equals its Windows-1252 byte, so it is returned as
  // is.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  const auto& row = HighRow();
  for (int i = 0; i < 32; ++i)
    if (row[i] == cp && cp > 0x9F) return 0x80 + i;
  return -1;
}

std::string_view LigaduraDeletreada(uint32_t cp) {
  switch (cp) {
    case 0xFB00: return "ff";
    case 0xFB01: return "fi";
    case 0xFB02: return "fl";
    case 0xFB03: return "ffi";
    case 0xFB04: return "ffl";
    case 0xFB05: case 0xFB06: return "st";
    case 0x0132: return "IJ";
    case 0x0133: return "ij";
    default: return {};
  }
}

char LetraCercana(uint32_t cp) {
  char letter = '.';
  // Each table is indexed from the start of its block; the two ranges do not overlap, so at most
  // one assignment applies.
  if (cp >= 0x100 && cp < 0x100 + kLatinExtended.size()) letter = kLatinExtended[cp - 0x100];
  if (cp >= 0x1E00 && cp < 0x1E00 + kLatinAdditional.size()) letter = kLatinAdditional[cp - 0x1E00];
  // '.' in a table marks a code point with no plain letter, reported as 0.
  return letter == '.' ? 0 : letter;
}

// The direct byte is tried first, so a letter Windows-1252 holds, such as é, keeps its accent
// instead of falling to the closest plain letter.
void AppendAnsi(std::string& out, uint32_t cp) {
  if (const int b = AnsiDeCodigo(cp); b >= 0) {
    out += static_cast<char>(b);
  } else if (const std::string_view spelt = LigaduraDeletreada(cp); !spelt.empty()) {
    out += spelt;
  } else if (const char letter = LetraCercana(cp); letter != 0) {
    out += letter;
  } else if (cp == 0x200B || cp == 0x200C || cp == 0x200D || cp == 0x2060 || cp == 0xFEFF) {
    // zero-width characters: nothing to read
  } else if ((cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F || cp == 0x205F || cp == 0x3000) {
    out += ' ';
  } else if ((cp >= 0x2010 && cp <= 0x2012) || cp == 0x2212) {
    out += '-';
  } else if (cp == 0x2015) {
    out += '\x97';
  } else {
    out += '?';
  }
}

}  // namespace text::ansi
