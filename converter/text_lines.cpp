#include "converter/text_lines.h"

#include <algorithm>
#include <cstdint>

#include "platform/codepage.h"

namespace converter {
namespace {

bool IsDosVowel(uint8_t c) {
  return c == 0x82 || c == 0x85 || c == 0x8A || c == 0x8D || c == 0x95 || c == 0x97;
}

bool IsWindowsVowel(uint8_t c) {
  return c == 0xE0 || c == 0xE8 || c == 0xE9 || c == 0xEC || c == 0xF2 || c == 0xF9;
}

}  // namespace

void ReplaceZeroBytes(std::string& text) { std::replace(text.begin(), text.end(), '\0', ' '); }

KindDetection DetectTextKind(std::string_view text) {
  size_t dos = 0;
  size_t windows = 0;
  for (char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    dos += IsDosVowel(c);
    windows += IsWindowsVowel(c);
  }
  KindDetection result;
  result.kind = windows < dos ? TextKind::kDos : TextKind::kWindows;
  result.doubtful = dos != 0 && windows != 0;
  return result;
}

std::string PrepareText(std::string bytes, TextKind kind, KindDetection* detected) {
  ReplaceZeroBytes(bytes);
  if (kind == TextKind::kAuto) {
    const KindDetection detection = DetectTextKind(bytes);
    if (detected) *detected = detection;
    kind = detection.kind;
  }
  if (kind == TextKind::kDos) return platform::OemToAnsi(bytes);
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
