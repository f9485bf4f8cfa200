/*
 * Tables of clock texts with their expected milliseconds or microseconds, and texts that must give
 * nothing: junk, overflow, parts above 59 and too many parts.
 */
#include "daisy/clock.h"

#include <gtest/gtest.h>

namespace daisy {
namespace {

TEST(ClockValue, CountsAndClocksInMilliseconds) {
  const struct {
    const char* text;
    long long ms;
  } cases[] = {
      {"npt=0.000s", 0},      {"npt=83.250s", 83250},   {"npt=12s", 12000},   {"12", 12000},
      {"1.5s", 1500},         {"250ms", 250},           {"2min", 120000},     {"1.5h", 5400000},
      {"NPT=2.6589s", 2658},  {" npt=3.1s ", 3100},   {"01:02.5", 62500},   {"1:00:02.250", 3602250},
      {"npt=0:00:05", 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Asserted first so a failed parse never dereferences an empty optional.
    ASSERT_TRUE(ParseClockValue(c.text).has_value());
    EXPECT_EQ(*ParseClockValue(c.text), c.ms);
  }
}

TEST(ClockValue, MicrosecondsKeepSixDecimals) {
  const struct {
    const char* text;
    long long us;
  } cases[] = {
      {"00:00:02.4829932", 2482993}, {"00:01:16.7849887", 76784988}, {"npt=2.658s", 2658000},
      {"02:30.5", 150500000},        {"5123ms", 5123000},            {"250.5ms", 250500},
      {"1.5min", 90000000},          {"0.5h", 1800000000},            {"0:00:00", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(ParseClockMicros(c.text).has_value());
    EXPECT_EQ(*ParseClockMicros(c.text), c.us);
  }
  // 99999999999 h is above 100000 h, the hour clock reaches 3.6e14 s, "1:60.5" has 60 seconds, and
  // "npt=x" has no digits.
  for (const char* text : {"99999999999h", "99999999999:00:00", "1:60.5", "npt=x"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseClockMicros(text).has_value());
  }
}

TEST(ClockValue, JunkAndOverflowGiveNothing) {
  // "-5s" has no leading digit, "1e3s" leaves the unit "e3s", and "5s junk" leaves "s junk".
  for (const char* text : {"", "npt=", "s", "npt=abc", "1.2.3s", "12x", "1:60", "1:2:3:4", ":5", "1e3s",
                           "99999999999999999999999s", "-5s", "5s junk"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseClockValue(text).has_value());
  }
}

}  // namespace
}  // namespace daisy
