/*
 * Extracts the main text of a binary Word document as Windows-1252. TextoDeWordBinario reads the
 * WordDocument stream with LeerFlujoCompuesto and checks the FIB's ident, version and encryption
 * flag. Versions below 0xC1 saved in full are read straight from fcMin..fcMac by OldWordText. For
 * newer ones, the FIB's counted arrays give ccpText and the CLX offset and size in the 0Table or
 * 1Table stream, and PieceText walks that piece table. Every character goes through
 * AppendCharacter, which makes 0x0B and 0x0C a CR, and the bounds checks along the way return
 * std::nullopt rather than read past a stream.
 */
#include "text/ansi/word_binary.h"

#include <cstdint>

#include "text/ansi/code_point.h"
#include "text/ansi/compound_file.h"

namespace text::ansi {
namespace {

constexpr uint16_t kWordIdent = 0xA5EC;
constexpr uint16_t kFirstWord97 = 0xC1;
constexpr uint16_t kComplex = 0x0004;
constexpr uint16_t kEncrypted = 0x0100;
constexpr uint16_t kTable1 = 0x0200;
constexpr uint32_t kCompressed = 0x40000000;
constexpr size_t kClxPair = 33;  // fcClx/lcbClx in the FIB's table of offsets

std::optional<uint32_t> U32(std::string_view s, size_t at) {
  // Written so that at + 4 cannot overflow; values are little-endian.
  if (at > s.size() || s.size() - at < 4) return std::nullopt;
  return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) | static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

std::optional<uint16_t> U16(std::string_view s, size_t at) {
  if (at > s.size() || s.size() - at < 2) return std::nullopt;
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

void AppendCharacter(std::string& out, uint32_t c) {
  if (c == 0x0B || c == 0x0C) {  // line and page breaks end a line
    out += '\r';
  } else {
    AppendAnsi(out, c);
  }
}

// Word 6/95 saved in full: the text lies between fcMin and fcMac.
std::optional<std::string> OldWordText(std::string_view word) {
  const auto min = U32(word, 0x18);
  const auto mac = U32(word, 0x1C);
  if (!min || !mac || *min > *mac || *mac > word.size()) return std::nullopt;
  std::string out;
  for (char c : word.substr(*min, *mac - *min)) AppendCharacter(out, static_cast<uint8_t>(c));
  return out;
}

// Word 97 and later: the piece table maps character positions to the
// places of the text in the WordDocument stream, 8-bit or UTF-16.
std::optional<std::string> PieceText(std::string_view word, std::string_view table, uint32_t characters,
                                     uint32_t clx_at, uint32_t clx_size) {
  if (clx_at > table.size() || table.size() - clx_at < clx_size) return std::nullopt;
  std::string_view clx = table.substr(clx_at, clx_size);
  size_t at = 0;
  // Each 0x01 block holds a two-byte size; a size running past the end ends the loop, and the 0x02
  // check then fails.
  while (at < clx.size() && clx[at] == 0x01) {  // property runs before the pieces
    const auto size = U16(clx, at + 1);
    if (!size) return std::nullopt;
    at += 3 + *size;
  }
  if (at >= clx.size() || clx[at] != 0x02) return std::nullopt;
  const auto size = U32(clx, at + 1);
  // U32 having read at+1..at+4 means at + 5 <= clx.size(), so this subtraction cannot wrap.
  if (!size || *size < 4 || *size > clx.size() - at - 5) return std::nullopt;
  const std::string_view plc = clx.substr(at + 5, *size);
  // n pieces take n + 1 four-byte positions and n eight-byte descriptors, 12n + 4 bytes; a 28-byte
  // table holds 2 pieces, with fc at offsets 14 and 22.
  const size_t pieces = (plc.size() - 4) / 12;
  std::string out;
  for (size_t k = 0; k < pieces && out.size() < characters; ++k) {
    const uint32_t first = *U32(plc, 4 * k);
    // Pieces are clipped to ccpText, and reading stops once the output reaches that length.
    const uint32_t last = std::min(*U32(plc, 4 * (k + 1)), characters);
    const auto fc = U32(plc, 4 * (pieces + 1) + 8 * k + 2);
    if (!fc || first >= last) continue;
    const size_t count = last - first;
    if (*fc & kCompressed) {
      // With bit 30 set, each character is one byte, stored at half the offset with that bit
      // cleared.
      const size_t from = (*fc & ~kCompressed) / 2;
      if (from > word.size() || word.size() - from < count) return std::nullopt;
      for (char c : word.substr(from, count)) AppendCharacter(out, static_cast<uint8_t>(c));
    } else {
      if (*fc > word.size() || (word.size() - *fc) / 2 < count) return std::nullopt;
      for (size_t i = 0; i < count; ++i) {
        const uint16_t unit = *U16(word, *fc + 2 * i);
        // Every surrogate unit becomes U+FFFD, and a high surrogate swallows the unit after it, so
        // a pair yields one U+FFFD.
        AppendCharacter(out, (unit >= 0xD800 && unit <= 0xDFFF) ? 0xFFFD : unit);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count) ++i;  // a pair is one character
      }
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> TextoDeWordBinario(std::string_view documento) {
  const auto word = LeerFlujoCompuesto(documento, u"WordDocument");
  if (!word) return std::nullopt;
  const auto ident = U16(*word, 0);
  const auto version = U16(*word, 2);
  const auto flags = U16(*word, 0x0A);
  if (!ident || *ident != kWordIdent || !version || !flags || (*flags & kEncrypted)) return std::nullopt;
  if (*version < kFirstWord97) {
    // Versions below 0xC1 with the complex flag set are not read.
    if (*flags & kComplex) return std::nullopt;
    return OldWordText(*word);
  }
  // FibBase, then counted arrays of shorts, of longs (ccpText is the fourth)
  // and of offset/size pairs.
  const auto shorts = U16(*word, 0x20);
  if (!shorts) return std::nullopt;
  // csw at 0x20 counts the two-byte entries that follow it.
  const size_t longs_at = 0x22 + 2 * size_t{*shorts};
  const auto longs = U16(*word, longs_at);
  if (!longs || *longs < 4) return std::nullopt;
  // ccpText is entry 3 of the longs, 12 bytes past their count.
  const auto characters = U32(*word, longs_at + 2 + 12);
  const size_t pairs_at = longs_at + 2 + 4 * size_t{*longs};
  const auto pairs = U16(*word, pairs_at);
  // More than 33 pairs are needed for pair 33, fcClx/lcbClx, to exist.
  if (!characters || !pairs || *pairs <= kClxPair) return std::nullopt;
  const auto clx_at = U32(*word, pairs_at + 2 + 8 * kClxPair);
  const auto clx_size = U32(*word, pairs_at + 2 + 8 * kClxPair + 4);
  if (!clx_at || !clx_size) return std::nullopt;
  // The flag picks which table stream holds the piece table.
  const auto table = LeerFlujoCompuesto(documento, (*flags & kTable1) ? u"1Table" : u"0Table");
  if (!table) return std::nullopt;
  return PieceText(*word, *table, *characters, *clx_at, *clx_size);
}

}  // namespace text::ansi
