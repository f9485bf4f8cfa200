#include "converter/progress.h"

#include <algorithm>
#include <cmath>

namespace converter {

std::string FormatDuration(uint64_t ms) {
  if (ms == 0) return "0s";
  const uint64_t seconds = ms / 1000;
  std::string out;
  if (seconds / 3600 > 0) out += std::to_string(seconds / 3600) + "h";
  if (seconds / 60 % 60 > 0) out += std::to_string(seconds / 60 % 60) + "m";
  if (seconds % 60 > 0) out += std::to_string(seconds % 60) + "s";
  return out;
}

std::string ProgressText(long long processed, long long total, uint64_t elapsed_ms) {
  if (processed < 0) return "100% " + FormatDuration(elapsed_ms);
  if (processed == 0) return "0% ?";
  // Offsets count two characters per line end while sizes count bytes, so
  // a text with one-byte line ends can run past its own size: never show
  // more than 100% nor a negative remaining time.
  double percent = total > 0 ? static_cast<double>(processed) * 100.0 / static_cast<double>(total) : 100.0;
  percent = std::min(percent, 100.0);
  const double remaining = std::round((100.0 - percent) * static_cast<double>(elapsed_ms) / percent);
  return std::to_string(std::lround(percent)) + "% " + FormatDuration(static_cast<uint64_t>(remaining));
}

}  // namespace converter
