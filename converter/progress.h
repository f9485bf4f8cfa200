// Progress and elapsed-time texts of the conversion.
#pragma once

#include <cstdint>
#include <string>

namespace converter {

// "1h5m30s", "2m", "45s"; 0 gives "0s"; a non-zero time under one second
// gives "" (nothing worth saying yet).
std::string FormatDuration(uint64_t ms);

// processed < 0: "100% " and the elapsed time (the final report);
// processed 0: "0% ?"; otherwise the rounded percentage, "% " and the
// estimated remaining time.
std::string ProgressText(long long processed, long long total, uint64_t elapsed_ms);

}  // namespace converter
