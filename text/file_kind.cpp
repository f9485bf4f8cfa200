#include "text/file_kind.h"

#include <fstream>

#include "platform/codepage.h"
#include "text/braille_line.h"
#include "text/char_classes.h"
#include "text/oem.h"

namespace text {
namespace {

constexpr size_t kGiveUpAfter = 16384;
constexpr size_t kMaxLine = 256;

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// Reads the line at pos: up to CR or LF (consumed, not kept) or 256 bytes.
std::string_view NextLine(std::string_view data, size_t& pos) {
  const size_t start = pos;
  while (pos < data.size() && pos - start < kMaxLine && data[pos] != '\r' && data[pos] != '\n') ++pos;
  std::string_view line = data.substr(start, pos - start);
  if (line.size() < kMaxLine && pos < data.size()) ++pos;
  return line;
}

bool HasHtmlMark(const std::string& lower) {
  return lower.find("<title>") != std::string::npos || lower.find("<head>") != std::string::npos ||
         lower.find("<body") != std::string::npos;
}

std::string KindOfFirstLine(std::string_view line) {
  if (line.starts_with("{\\rtf")) return "rtf";
  if (line.starts_with("%PDF")) return "pdf";
  if (line.starts_with("\xD0\xCF\x11\xE0\xA1\xB1")) return "doc";
  return "";
}

// "x#65x": a character written as its decimal code between two equal bytes.
bool HasCodedByte(std::string_view line, size_t hash) {
  if (hash == 0 || Byte(line[hash - 1]) <= 32) return false;
  size_t end = hash + 1;
  int value = 0;
  while (end < line.size() && end - hash <= 4 && EsDigito(line[end])) value = value * 10 + (line[end++] - '0');
  return end > hash + 1 && value <= 255 && end < line.size() && line[end] == line[hash - 1];
}

bool IsControlByte(char c) {
  const unsigned char b = Byte(c);
  return b == 0xFF || (b >= 0x01 && b <= 0x08) || (b >= 0x10 && b <= 0x1F);
}

bool LooksBinary(std::string_view line) {
  int controls = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && HasCodedByte(line, i)) return true;
    if (IsControlByte(line[i]) && ++controls == 2) return true;
  }
  return false;
}

bool IsTextLine(std::string_view line) {
  for (char c : line)
    if (EsVocalMinuscula(c) || EsConsonanteMinuscula(c)) return true;
  return false;
}

// '{' before a lower-case letter (a capital sign) or '#' before a..j (a
// number sign) in the first text line hint at Braille code.
bool HasBrailleSigns(std::string_view line) {
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const char next = line[i + 1];
    if (line[i] == '{' && (EsVocalMinuscula(next) || EsConsonanteMinuscula(next))) return true;
    if (line[i] == '#' && next >= 'a' && next <= 'j') return true;
  }
  return false;
}

// Bytes that DOS text uses for á ü é ñ Ñ ó ú and that Windows text rarely
// holds; í (0xA1) is left out, it is also the Windows '¡'.
bool HasDosLetters(std::string_view line) {
  for (char c : line) {
    switch (Byte(c)) {
      case 129: case 130: case 160: case 162: case 163: case 164: case 165:
        if (ConvertirCaracterOem(1, c) != 0) return true;
        break;
      default:
        break;
    }
  }
  return false;
}

// Length of the UTF-8 sequence a lead byte opens; 0 for a byte that opens none.
size_t Utf8Length(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

// Whether s[i..i+len) is a well-formed sequence (no overlong form, no
// surrogate, nothing beyond U+10FFFF); a sequence cut by the end of s passes
// when what is there could still begin one.
bool Utf8SequenceAt(std::string_view s, size_t i, size_t len) {
  const unsigned char b = Byte(s[i]);
  for (size_t k = 1; k < len; ++k) {
    if (i + k >= s.size()) return true;
    const unsigned char c = Byte(s[i + k]);
    if ((c & 0xC0) != 0x80) return false;
    if (k == 1) {
      if (b == 0xE0 && c < 0xA0) return false;
      if (b == 0xED && c > 0x9F) return false;
      if (b == 0xF0 && c < 0x90) return false;
      if (b == 0xF4 && c > 0x8F) return false;
    }
  }
  return true;
}

}  // namespace

bool EsUtf8Multibyte(std::string_view texto) {
  bool multibyte = false;
  for (size_t i = 0; i < texto.size();) {
    const size_t len = Utf8Length(Byte(texto[i]));
    if (len == 0 || !Utf8SequenceAt(texto, i, len)) return false;
    multibyte = multibyte || len > 1;
    i += len;
  }
  return multibyte;
}

std::string KindOfContent(std::string_view data) {
  size_t pos = 0;
  int line_number = 1;
  int text_lines = 0;
  int html_marks = 0;
  bool braille_hint = false;
  const bool utf8 = EsUtf8Multibyte(data.substr(0, kKindSniffBytes));
  while (pos < data.size()) {
    const std::string_view line = NextLine(data, pos);
    const std::string lower = platform::LowerAnsi(line);
    if (lower.find("<smil>") != std::string::npos) return "smi";
    if (HasHtmlMark(lower) && ++html_marks >= 3) return "htm";
    if (line_number == 1) {
      std::string kind = KindOfFirstLine(line);
      if (!kind.empty()) return kind;
    }
    if (pos > kGiveUpAfter) return "";
    if (LooksBinary(line)) return "bin";
    if (IsTextLine(line) && ++text_lines == 1) braille_hint = HasBrailleSigns(line);
    ++line_number;
    if (!line.empty() && text_lines == 1 && braille_hint && LineaBrailleATexto(line) != line) return "bra";
    if (!utf8 && HasDosLetters(line)) return "asc";
  }
  return "";
}

std::string TipoDeArchivo(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  if (!in) return "";
  std::string head(kKindSniffBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  return KindOfContent(head);
}

}  // namespace text
