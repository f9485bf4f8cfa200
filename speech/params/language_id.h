// Language identifiers: the language number in the upper 16 bits, the
// dialect number in the lower 16 bits. Text form "language.dialect" (1.0).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vox {

constexpr uint32_t MakeLanguageId(uint32_t language, uint32_t dialect) {
  return (language << 16) | (dialect & 0xFFFFu);
}
constexpr uint32_t LanguageOf(uint32_t languageId) { return languageId >> 16; }
// The dialect reads as a signed 16-bit number, so 0xFFFF is -1, not 65535.
constexpr int DialectOf(uint32_t languageId) {
  return static_cast<int16_t>(static_cast<uint16_t>(languageId & 0xFFFFu));
}

// Parses "digits", or "digits.digits" (the dialect is 0 when absent). Anything
// else, or a number that does not fit in 16 bits, gives no identifier.
std::optional<uint32_t> ParseLanguageId(std::string_view text);

}  // namespace vox
