#include "speech/config/config_text.h"

namespace vox {
namespace {

constexpr char kEndMarker = '\xFF';

// The file is read as text: "\r\n" becomes "\n", as the library has always
// seen it.
std::string AsText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text += bytes[i];
  }
  return text;
}

}  // namespace

ConfigText::ConfigText(std::string_view contents) : text_(AsText(contents)) {
  size_t marker = text_.find(kEndMarker);
  if (marker != std::string::npos) text_.resize(marker);
}

std::optional<std::string> ConfigText::FirstSection() { return SectionAt(0); }

std::optional<std::string> ConfigText::NextSection() {
  if (cursor_ == std::string::npos) return std::nullopt;
  size_t block_end = BlockEnd(cursor_);
  if (block_end == std::string::npos) {
    cursor_ = std::string::npos;
    return std::nullopt;
  }
  return SectionAt(block_end);
}

// A header starts at the first "[" from `from` and ends at the first "]"
// followed by a line end.
std::optional<std::string> ConfigText::SectionAt(size_t from) {
  cursor_ = std::string::npos;
  size_t open = text_.find('[', from);
  if (open == std::string::npos) return std::nullopt;
  size_t close = text_.find("]\n", open);
  if (close == std::string::npos) return std::nullopt;
  cursor_ = close + 1;
  return text_.substr(open, close + 1 - open);
}

// The end of a block: just past a line end followed by an empty line, or by
// the end of the text. npos when the block runs on without one.
size_t ConfigText::BlockEnd(size_t from) const {
  for (size_t i = text_.find('\n', from); i != std::string::npos; i = text_.find('\n', i + 1)) {
    if (i + 1 == text_.size()) return text_.size();
    if (text_[i + 1] == '\n') return i + 2;
  }
  return std::string::npos;
}

std::optional<std::string> ConfigText::Value(std::string_view section,
                                             std::string_view key) const {
  std::string header = "[" + std::string(section) + "]";
  size_t at = text_.find(header);
  if (at == std::string::npos || key.empty()) return std::nullopt;
  size_t block_begin = at + header.size();
  size_t block_end = text_.find("\n\n", block_begin);
  block_end = block_end == std::string::npos ? text_.size() : block_end + 1;
  std::string_view block(text_.data() + block_begin, block_end - block_begin);

  size_t found = block.find(key);
  if (found == std::string_view::npos) return std::nullopt;
  // The "=" is looked for within the block only, so a key without one never
  // takes its value from the next section.
  size_t equals = block.find('=', found + key.size());
  if (equals == std::string_view::npos) return std::nullopt;
  size_t line_end = block.find('\n', equals);
  if (line_end == std::string_view::npos) line_end = block.size();
  return std::string(block.substr(equals + 1, line_end - equals - 1));
}

}  // namespace vox
