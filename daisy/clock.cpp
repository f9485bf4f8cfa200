#include "daisy/clock.h"

#include "daisy/lines.h"

namespace daisy {
namespace {

constexpr long long kMaxMs = 100000LL * 3600 * 1000;  // far beyond any book

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A run of digits as a number; false when empty or too long to matter.
bool TakeWhole(std::string_view& s, long long& value) {
  size_t i = 0;
  value = 0;
  while (i < s.size() && IsDigit(s[i])) {
    value = value * 10 + (s[i] - '0');
    if (value > kMaxMs) return false;
    ++i;
  }
  s.remove_prefix(i);
  return i > 0;
}

// An optional "." and digits: thousandths, digits past the third cut off.
bool TakeFraction(std::string_view& s, long long& thousandths) {
  thousandths = 0;
  if (s.empty() || s.front() != '.') return true;
  s.remove_prefix(1);
  size_t i = 0;
  long long scale = 100;
  while (i < s.size() && IsDigit(s[i])) {
    thousandths += (s[i] - '0') * scale;
    scale /= 10;
    ++i;
  }
  s.remove_prefix(i);
  return i > 0;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<long long> Clock(std::string_view s) {
  long long parts[3];
  int count = 0;
  long long fraction = 0;
  while (true) {
    if (count == 3 || !TakeWhole(s, parts[count])) return std::nullopt;
    ++count;
    if (s.empty() || s.front() != ':') break;
    s.remove_prefix(1);
  }
  if (!TakeFraction(s, fraction) || !s.empty() || count < 2) return std::nullopt;
  for (int i = 1; i < count; ++i)
    if (parts[i] > 59) return std::nullopt;
  long long seconds = 0;
  for (int i = 0; i < count; ++i) seconds = seconds * 60 + parts[i];
  return seconds * 1000 + fraction;
}

std::optional<long long> Count(std::string_view s) {
  long long whole = 0, fraction = 0;
  if (!TakeWhole(s, whole) || !TakeFraction(s, fraction)) return std::nullopt;
  const std::string unit = AsciiLower(s);
  long long ms;
  if (unit.empty() || unit == "s") ms = whole * 1000 + fraction;
  else if (unit == "ms") ms = whole;  // fractions of a millisecond are cut off
  else if (unit == "min") ms = whole * 60000 + fraction * 60;
  else if (unit == "h") ms = whole * 3600000 + fraction * 3600;
  else return std::nullopt;
  return ms;
}

}  // namespace

std::optional<long long> ParseClockValue(std::string_view value) {
  value = Trim(value);
  if (value.size() >= 4 && EqualsIgnoringCase(value.substr(0, 4), "npt=")) value = Trim(value.substr(4));
  auto ms = value.find(':') != std::string_view::npos ? Clock(value) : Count(value);
  if (ms && *ms > kMaxMs) return std::nullopt;
  return ms;
}

}  // namespace daisy
