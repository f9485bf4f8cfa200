/*
 * Floors the seconds, splits them into hours, minutes and seconds, and spells each with its unit,
 * plural unless 1.
 */
#include "audio/reading_time.h"

#include <cmath>

namespace audio {
namespace {

std::string Count(long long n, const char* unit) {
  return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
}

}  // namespace

std::string TextoHorasLectura(double seconds) {
  // NaN, infinity and non-positive input read as 0.
  const long long total = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
  return Count(total / 3600, "hora") + " " + Count(total % 3600 / 60, "minuto") + " " + Count(total % 60, "segundo");
}

}  // namespace audio
