/*
 * Turns the raw bytes of a text file into Windows-1252 and cuts them into lines. PrepareText
 * blanks zero bytes first. With kAuto it asks DetectTextKind, which accepts UTF-8 first and
 * otherwise weighs bytes that are accented letters in each code page. It then converts DOS text
 * with platform::OemToAnsi and UTF-8 with Utf8ToWindowsText. SplitLines and TrimRight return views
 * into the string given, so that string must outlive them.
 */
#include "converter/text_lines.h"

#include <algorithm>
#include <cstdint>

#include "converter/utf8_text.h"
#include "platform/codepage.h"

namespace converter {
namespace {

// Italian: é à è ì ò ù. Spanish: á ó ú ñ Ñ ü. Byte 0xA1 is "í" in one code
// page and "¡" in the other, so it tells nothing.
bool IsDosLetter(uint8_t c) {
  switch (c) {
    case 0x82: case 0x85: case 0x8A: case 0x8D: case 0x95: case 0x97:
    case 0xA0: case 0xA2: case 0xA3: case 0xA4: case 0xA5: case 0x81:
      return true;
    default:
      return false;
  }
}

bool IsWindowsLetter(uint8_t c) {
  switch (c) {
    case 0xE9: case 0xE0: case 0xE8: case 0xEC: case 0xF2: case 0xF9:
    case 0xE1: case 0xF3: case 0xFA: case 0xF1: case 0xD1: case 0xFC:
      return true;
    default:
      return false;
  }
}

}  // namespace

void ReplaceZeroBytes(std::string& text) { std::replace(text.begin(), text.end(), '\0', ' '); }

KindDetection DetectTextKind(std::string_view text) {
  KindDetection result;
  if (IsUtf8Text(text)) {
    result.kind = TextKind::kUtf8;
    return result;
  }
  size_t dos = 0;
  size_t windows = 0;
  for (char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    dos += IsDosLetter(c);
    windows += IsWindowsLetter(c);
  }
  // Ties go to Windows: two bytes of each kind, as in "\x85\x8A\xE0\xE8", give kWindows.
  result.kind = windows < dos ? TextKind::kDos : TextKind::kWindows;
  // Doubtful whenever both counts are nonzero, even if one side clearly dominates.
  result.doubtful = dos != 0 && windows != 0;
  return result;
}

std::string PrepareText(std::string bytes, TextKind kind, KindDetection* detected, OffsetMap* offsets) {
  ReplaceZeroBytes(bytes);
  if (kind == TextKind::kAuto) {
    const KindDetection detection = DetectTextKind(bytes);
    if (detected) *detected = detection;
    kind = detection.kind;
  }
  if (kind == TextKind::kDos) return platform::OemToAnsi(bytes);
  if (kind == TextKind::kUtf8) return Utf8ToWindowsText(bytes, offsets);
  return bytes;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  const size_t n = text.size();
  while (start < n) {
    size_t end = start;
    while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
    lines.push_back(text.substr(start, end - start));
    // CR LF is consumed as one break. A lone CR or LF ends its own line, so "a\n\rb" gives "a",
    // "", "b". Because the loop stops at start == n, a final break adds no empty line.
    if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

std::string_view TrimRight(std::string_view line) {
  size_t n = line.size();
  while (n > 0 && IsBlank(line[n - 1])) --n;
  return line.substr(0, n);
}

}  // namespace converter
