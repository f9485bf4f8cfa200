#include "converter/fragmenter.h"

#include "converter/text_lines.h"
#include "platform/codepage.h"

namespace converter {
namespace {

// Past the fragment size by more than this, a sentence end inside a line may
// end the fragment; past it by more than kForcedSlack any word boundary does.
constexpr size_t kInsideLineSlack = 512;
constexpr size_t kForcedSlack = 2048;

constexpr char kOpeningGuillemet = '\xAB';
constexpr char kClosingGuillemet = '\xBB';

}  // namespace

bool IsSentenceEnd(char c) {
  return c == '!' || c == '"' || c == '.' || c == ':' || c == ';' || c == '?' ||
         c == kClosingGuillemet;
}

Fragmenter::Fragmenter(const std::vector<std::string_view>& lines, FragmenterOptions options,
                       long long offset, int first_number)
    : lines_(lines), options_(std::move(options)), number_(first_number) {
  buffer_.reserve(options_.fragment_size + 1024);
  SeekTo(offset);
}

void Fragmenter::SeekTo(long long offset) {
  long long start = 0;
  size_t i = 0;
  while (i < lines_.size() && start + static_cast<long long>(lines_[i].size()) + 2 <= offset) {
    start += static_cast<long long>(lines_[i].size()) + 2;
    ++i;
  }
  line_ = i;
  column_ = 0;
  offset_ = offset;
  last_end_offset_ = offset;
  if (i < lines_.size() && offset > start) {
    BeginLine(start);
    column_ = static_cast<size_t>(offset - start);
  }
}

void Fragmenter::BeginLine(long long start) {
  const std::string_view line = lines_[line_];
  current_.trimmed = TrimRight(line);
  current_.length = line.size();
  current_.start = start;
  const std::string_view t = current_.trimmed;
  const bool last_line = line_ + 1 == lines_.size();
  current_.hyphenated = t.size() >= 2 && t.back() == '-' && !IsBlank(t[t.size() - 2]) && !last_line;
  current_.sentence =
      !t.empty() && (IsSentenceEnd(t.back()) || (t.back() == '-' && !current_.hyphenated));
  column_ = 1;
}

bool Fragmenter::IsMarker(std::string_view line) const {
  const std::string& marker = options_.marker;
  if (marker.empty() || line.size() != marker.size()) return false;
  for (size_t i = 0; i < line.size(); ++i)
    if (platform::UpperAnsi(line[i]) != platform::UpperAnsi(marker[i])) return false;
  return true;
}

bool Fragmenter::Next(Fragment& out) {
  while (WalkToFragmentEnd()) {
    const long long opened_at = last_end_offset_;
    last_end_offset_ = offset_;
    if (buffer_.empty()) continue;
    out.text = platform::LowerAnsi(buffer_);
    buffer_.clear();
    out.number = number_;
    out.start_offset = opened_at;
    out.next_offset = offset_;
    out.text_done = line_ >= lines_.size();
    if (!out.text_done) ++number_;
    return true;
  }
  return false;
}

void Fragmenter::LeaveLine() {
  offset_ = current_.start + static_cast<long long>(current_.length) + 2;
  ++line_;
  column_ = 0;
}

// Walks on until the fragment end flag would be set; false when the lines
// ran out first (only possible for a text without lines).
bool Fragmenter::WalkToFragmentEnd() {
  while (line_ < lines_.size()) {
    if (column_ == 0) {
      if (IsMarker(lines_[line_])) {
        offset_ += static_cast<long long>(lines_[line_].size()) + 2;
        ++line_;
        return true;
      }
      BeginLine(offset_);
    }
    const bool last_line = line_ + 1 == lines_.size();
    if (current_.trimmed.empty()) {
      LeaveLine();
      if (last_line) return true;
      continue;
    }
    if (WalkWords()) return true;
    LeaveLine();
    if (current_.hyphenated) continue;
    const size_t length = buffer_.size();
    const size_t size = options_.fragment_size;
    const bool ends = (length > size && current_.sentence) || length > size + kForcedSlack || last_line;
    if (!buffer_.empty()) buffer_ += "\r\n";
    if (ends) return true;
  }
  return false;
}

void Fragmenter::AppendWord(std::string_view word) {
  if (buffer_.empty() && options_.titles) {
    buffer_ += options_.base_name;
    buffer_ += ' ';
    buffer_ += std::to_string(number_);
    buffer_ += ".\r\n\r\n";
  }
  // A lone sentence-end character belongs to the word before it.
  if (word.size() == 1 && IsSentenceEnd(word[0]) && !buffer_.empty() && buffer_.back() == ' ')
    buffer_.pop_back();
  buffer_ += word;
}

// Takes the words of the current line from the current column. True when the
// fragment ends inside the line; the column then points at the blank after
// the last word taken.
bool Fragmenter::WalkWords() {
  const std::string_view t = current_.trimmed;
  const size_t n = t.size();
  const size_t size = options_.fragment_size;
  size_t i = column_ - 1;
  while (true) {
    while (i < n && IsBlank(t[i])) ++i;
    if (i >= n) return false;
    const size_t word_start = i;
    while (i < n && !IsBlank(t[i])) ++i;
    std::string_view word = t.substr(word_start, i - word_start);
    if (i == n && current_.hyphenated) word.remove_suffix(1);
    AppendWord(word);
    if (i == n) return false;
    const size_t length = buffer_.size();
    if (length > size + kInsideLineSlack && (!current_.sentence || n - i > kForcedSlack) &&
        (IsSentenceEnd(word.back()) || length > size + kForcedSlack)) {
      buffer_ += "\r\n";
      column_ = i + 1;
      offset_ = current_.start + static_cast<long long>(column_);
      return true;
    }
    if (word.back() != kOpeningGuillemet) buffer_ += ' ';
  }
}

}  // namespace converter
