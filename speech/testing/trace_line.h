// Splits a trace line of vox.dbg into its parts (tests only).
#pragma once

#include <optional>
#include <string>

namespace vox {

struct TraceLine {
  unsigned long clock = 0;
  unsigned long thread = 0;
  std::string message;
};

// "<digits> <digits> message"; nothing for a line without that prefix.
inline std::optional<TraceLine> ParseTraceLine(const std::string& line) {
  TraceLine parsed;
  size_t pos = 0;
  for (unsigned long* number : {&parsed.clock, &parsed.thread}) {
    size_t start = pos;
    while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') ++pos;
    if (pos == start || pos >= line.size() || line[pos] != ' ') return std::nullopt;
    *number = std::stoul(line.substr(start, pos - start));
    ++pos;
  }
  parsed.message = line.substr(pos);
  return parsed;
}

}  // namespace vox
