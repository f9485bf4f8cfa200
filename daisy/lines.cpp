/*
 * Splits bytes into lines at CR LF, LF or a lone CR, and compares and lower-cases ASCII letters.
 */
#include "daisy/lines.h"

namespace daisy {

std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  const size_t n = bytes.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = bytes[i];
    // CR LF counts as a single line end, so "a\r\nb" gives "a" and "b", while "a\r\rb" gives "a",
    // "" and "b".
    if (c != '\n' && c != '\r') continue;
    lines.push_back(bytes.substr(start, i - start));
    if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Text after the last line end is a line too; "a\n" gives only "a".
  if (start < n) lines.push_back(bytes.substr(start));
  return lines;
}

// Only A-Z change, so bytes above 0x7F pass through unchanged.
static char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

}  // namespace daisy
