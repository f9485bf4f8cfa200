/*
 * Splits text into backquote annotations: ParseAnnotationText finds each backquote, ReadAnnotation
 * takes the lower-case code after it, and ReadNumber reads the signed number that follows.
 */
#include "engines/common/annotation.h"

namespace engines {
namespace {

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 99 exceeds every base, so the callers' "< base" and "< 16" tests reject any other byte.
  return 99;
}

// Reads a number the way "%i" does; answers the bytes used (0: no number).
size_t ReadNumber(std::string_view text, int64_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  // 0x is a prefix only when a hex digit follows it: "0x" alone reads as octal 0, leaving the x
  // unread.
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      i + 2 < text.size() && DigitValue(text[i + 2]) < 16) {
    base = 16;
    i += 2;
  } else if (i < text.size() && text[i] == '0') {
    base = 8;
  }
  const size_t digits_start = i;
  int64_t v = 0;
  while (i < text.size() && DigitValue(text[i]) < base) {
    // Once v reaches 2^40, further digits are consumed but no longer added, which keeps v inside
    // int64_t.
    if (v < (int64_t{1} << 40)) v = v * base + DigitValue(text[i]);
    ++i;
  }
  if (i == digits_start) return 0;
  value = negative ? -v : v;
  return i;
}

}  // namespace

size_t ReadAnnotation(std::string_view text, Annotation& out) {
  out = Annotation{};
  size_t i = 1;  // the backquote
  while (i < text.size() && IsLower(text[i])) out.code.push_back(text[i++]);
  const size_t used = ReadNumber(text.substr(i), out.value);
  out.has_value = used > 0;
  return i + used;
}

std::vector<Annotation> ParseAnnotationText(std::string_view text) {
  std::vector<Annotation> found;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '`') {
      ++i;
      continue;
    }
    Annotation a;
    i += ReadAnnotation(text.substr(i), a);
    // A backquote with no code letters is skipped; ReadAnnotation always spans at least the
    // backquote, so the loop advances.
    if (!a.code.empty()) found.push_back(a);
  }
  return found;
}

}  // namespace engines
