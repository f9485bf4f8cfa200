#include "speech/params/language_id.h"

#include <charconv>

namespace vox {
namespace {

// Reads a run of decimal digits at the front of `text` as a number of at most
// 16 bits; advances `text` past it.
std::optional<uint32_t> TakeNumber(std::string_view& text) {
  uint32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || value > 0xFFFFu) return std::nullopt;
  text.remove_prefix(end - text.data());
  return value;
}

}  // namespace

std::optional<uint32_t> ParseLanguageId(std::string_view text) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  std::optional<uint32_t> language = TakeNumber(text);
  if (!language) return std::nullopt;
  uint32_t dialect = 0;
  if (!text.empty() && text.front() == '.') {
    text.remove_prefix(1);
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::optional<uint32_t> parsed = TakeNumber(text);
    if (!parsed) return std::nullopt;
    dialect = *parsed;
  }
  if (!text.empty()) return std::nullopt;
  return MakeLanguageId(*language, dialect);
}

}  // namespace vox
