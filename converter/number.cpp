/*
 * Reads a whole text as a signed 64-bit decimal integer.
 */
#include "converter/number.h"

#include <charconv>

namespace converter {

std::optional<int64_t> ParseInteger(std::string_view text) {
  // std::from_chars accepts "-" but not "+", so one "+" is removed here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace converter
