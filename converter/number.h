// Whole-text decimal integers, as every number in options and the restore
// file is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace converter {

// An optional sign followed by decimal digits and nothing else; out of the
// 64-bit range or anything else gives nothing.
std::optional<int64_t> ParseInteger(std::string_view text);

}  // namespace converter
