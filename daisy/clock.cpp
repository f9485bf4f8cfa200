/*
 * Parse trims blanks, drops an "npt=" prefix in any letter case, reads a clock when the value
 * holds a ":" and a count otherwise, and refuses results past the kMaxMs bound in the chosen unit.
 * ParseClockValue and ParseClockMicros differ only in the units per second they pass. Limits are
 * checked while digits accumulate and before multiplying, so no step can overflow long long.
 */
#include "daisy/clock.h"

#include "daisy/lines.h"

namespace daisy {
namespace {

// 360000000000 ms, the bound for every run of digits and every result.
constexpr long long kMaxMs = 100000LL * 3600 * 1000;  // far beyond any book
constexpr long long kMaxSeconds = kMaxMs / 1000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A run of digits as a number; false when empty or too long to matter.
bool TakeWhole(std::string_view& s, long long& value) {
  // Stops with false as soon as the value passes kMaxMs, so "99999999999999999999999s" fails here
  // after a few digits.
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

// An optional "." and digits: the fraction in units of 1/`per_second`
// (1000 or 1000000), digits past that precision cut off.
bool TakeFraction(std::string_view& s, long long& fraction, long long per_second) {
  fraction = 0;
  if (s.empty() || s.front() != '.') return true;
  s.remove_prefix(1);
  size_t i = 0;
  // Each digit adds a tenth of the previous scale until the scale reaches 0: for microseconds
  // ".4829932" gives 482993, the seventh digit adding nothing; a "." with no digits fails.
  long long scale = per_second / 10;
  while (i < s.size() && IsDigit(s[i])) {
    fraction += (s[i] - '0') * scale;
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

// Up to three colon-separated parts; a fourth fails, as does an empty part such as ":5". Only the
// last part takes a fraction, and parts after the first must be at most 59. "1:00:02.250" in
// milliseconds gives (1×60+0)×60+2 = 3602 s, then 3602250.
std::optional<long long> Clock(std::string_view s, long long per_second) {
  long long parts[3];
  int count = 0;
  long long fraction = 0;
  while (true) {
    if (count == 3 || !TakeWhole(s, parts[count])) return std::nullopt;
    ++count;
    if (s.empty() || s.front() != ':') break;
    s.remove_prefix(1);
  }
  if (!TakeFraction(s, fraction, per_second) || !s.empty() || count < 2) return std::nullopt;
  for (int i = 1; i < count; ++i)
    if (parts[i] > 59) return std::nullopt;
  long long seconds = 0;
  for (int i = 0; i < count; ++i) seconds = seconds * 60 + parts[i];
  if (seconds > kMaxSeconds) return std::nullopt;
  return seconds * per_second + fraction;
}

// The unit after the number is compared in lower case; "1.5h" in milliseconds gives 1×3600×1000 +
// 500×3600 = 5400000, and an unknown unit such as "e3s" or "s junk" gives nothing.
std::optional<long long> Count(std::string_view s, long long per_second) {
  long long whole = 0, fraction = 0;
  if (!TakeWhole(s, whole) || !TakeFraction(s, fraction, per_second)) return std::nullopt;
  const std::string unit = AsciiLower(s);
  const long long unit_seconds = unit == "min" ? 60 : unit == "h" ? 3600 : 1;
  if (whole > kMaxSeconds / unit_seconds && unit != "ms") return std::nullopt;
  // A "ms" count skips the seconds bound above and is bounded by Parse instead; its fraction is
  // divided by 1000, so "250.5ms" gives 250500 microseconds but 250 milliseconds.
  long long v;
  if (unit.empty() || unit == "s") v = whole * per_second + fraction;
  else if (unit == "ms") v = whole * (per_second / 1000) + fraction / 1000;  // below the unit: cut off
  else if (unit == "min") v = whole * 60 * per_second + fraction * 60;
  else if (unit == "h") v = whole * 3600 * per_second + fraction * 3600;
  else return std::nullopt;
  return v;
}

std::optional<long long> Parse(std::string_view value, long long per_second) {
  value = Trim(value);
  if (value.size() >= 4 && EqualsIgnoringCase(value.substr(0, 4), "npt=")) value = Trim(value.substr(4));
  auto v = value.find(':') != std::string_view::npos ? Clock(value, per_second) : Count(value, per_second);
  // The bound scales with the unit: 360000000000 for milliseconds, 1000 times that for
  // microseconds.
  if (v && *v > kMaxMs * (per_second / 1000)) return std::nullopt;
  return v;
}

}  // namespace

std::optional<long long> ParseClockValue(std::string_view value) { return Parse(value, 1000); }

std::optional<long long> ParseClockMicros(std::string_view value) { return Parse(value, 1000000); }

}  // namespace daisy
