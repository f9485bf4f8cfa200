// SMIL clock values, as clip-begin and clip-end carry them: an optional
// "npt=" prefix, then either a count with a unit ("12s", "1.5s", "250ms",
// "2min", "1.5h"; no unit means seconds) or a clock ("mm:ss.f",
// "h:mm:ss.f"). Results are whole milliseconds, fractions beyond the third
// decimal cut off ("npt=83.250s" is 83250, "npt=12s" is 12000).
#pragma once

#include <optional>
#include <string_view>

namespace daisy {

// Milliseconds, or nothing for a value without digits, with junk around it,
// minutes or seconds of a clock above 59, or beyond about 100 000 hours.
// Blanks around the value are allowed.
std::optional<long long> ParseClockValue(std::string_view value);

// The same value in microseconds (digits past the sixth decimal cut off), for
// cutting audio at clip boundaries: "00:00:02.4829932" is 2482993.
std::optional<long long> ParseClockMicros(std::string_view value);

}  // namespace daisy
