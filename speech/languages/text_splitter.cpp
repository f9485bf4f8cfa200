/*
 * Cleans and splits client text in one pass through a Splitter. Each byte is translated first.
 * Ordinary bytes gather in a pending segment, while line breaks, special bytes, backslashes and
 * language annotations flush that segment to the sink. A missing module reported by the sink is
 * remembered while the scan goes on. Any other failure stops the scan and is answered.
 */
#include "speech/languages/text_splitter.h"

#include <cstring>

#include "speech/common/synth_result.h"

namespace vox {
namespace {

// The zero check is needed because strchr also finds the terminating NUL, which would make byte 0
// special.
bool IsSpecial(unsigned char byte) { return byte != 0 && std::strchr("^|`[\\", byte) != nullptr; }

// A backslash becomes four backslashes, and a caret becomes two backslashes and the caret. Any
// other special byte gets one backslash before it.
std::string EscapedForm(unsigned char byte) {
  switch (byte) {
    case '\\':
      return "\\\\\\\\";
    case '^':
      return "\\\\^";
    default:
      return std::string("\\") + static_cast<char>(byte);
  }
}

class Splitter {
 public:
  Splitter(bool annotations, SegmentSink& sink) : annotations_(annotations), sink_(sink) {}

  int Run(std::string_view text) {
    // Step answers the next index, which can skip two bytes or a whole annotation, and the loop
    // ends at the first failure.
    for (std::size_t i = 0; i < text.size() && result_ == kSynthOk;) i = Step(text, i);
    if (result_ == kSynthOk) Flush();
    if (result_ != kSynthOk) return result_;
    // A failure outranks a missing module.
    return no_module_ ? kSynthNoModule : kSynthOk;
  }

 private:
  std::size_t Step(std::string_view text, std::size_t i) {
    const unsigned char byte = TranslateTextByte(static_cast<unsigned char>(text[i]));
    if (byte == '\n') {
      // A break after a blank ends the segment and is dropped. Otherwise it becomes a blank that
      // joins the lines. For example, "end.\n\nnext" adds a blank after "end." and then flushes at
      // the second break.
      if (previous_ == ' ') {
        Flush();
      } else {
        Add(' ');
      }
      return i + 1;
    }
    // Caret and bar are escaped even with annotations on, and with annotations off backquote,
    // bracket and backslash are escaped as well.
    if (byte == '^' || byte == '|' || (!annotations_ && IsSpecial(byte))) {
      HandOver(EscapedForm(byte));
      // Recording the byte means a line break right after an escape joins the lines rather than
      // ending the segment.
      previous_ = byte;
      return i + 1;
    }
    if (byte == '`') return Annotation(text, i);
    // A special byte after the backslash travels escaped, while an ordinary one is dropped
    // together with the backslash.
    if (byte == '\\') {
      Flush();
      if (i + 1 < text.size()) {
        const unsigned char next = TranslateTextByte(static_cast<unsigned char>(text[i + 1]));
        if (IsSpecial(next)) HandOver(EscapedForm(next));
        previous_ = next;
      }
      // After a trailing backslash, i + 2 passes the end, and the loop condition stops the scan.
      return i + 2;
    }
    Add(byte);
    return i + 1;
  }

  std::size_t Annotation(std::string_view text, std::size_t i) {
    // The flush puts the switch between segments.
    Flush();
    LanguageId id = 0;
    if (std::size_t length = ReadLanguageAnnotation(text, i, &id)) {
      const int result = sink_.Language(id);
      if (result == kSynthNoModule) {
        no_module_ = true;
      } else if (result != kSynthOk) {
        result_ = result;
      }
      return i + length;
    }
    // Anything that is not a language switch, such as "`vs50", keeps its backquote as text, and
    // the bytes after it are scanned as usual.
    Add('`');
    return i + 1;
  }

  void Add(unsigned char byte) {
    pending_ += static_cast<char>(byte);
    previous_ = byte;
  }

  void HandOver(std::string escaped) {
    Flush();
    // Nothing is handed over once the flush has failed.
    if (result_ == kSynthOk) Give(std::move(escaped));
  }

  void Flush() {
    if (pending_.empty() || result_ != kSynthOk) return;
    Give(std::move(pending_));
    // The moved-from string is in an unspecified state, so clearing it makes sure the next segment
    // starts empty.
    pending_.clear();
  }

  void Give(std::string segment) {
    const int result = sink_.Segment(std::move(segment));
    if (result == kSynthNoModule) {
      no_module_ = true;
    } else if (result != kSynthOk) {
      result_ = result;
    }
  }

  bool annotations_;
  SegmentSink& sink_;
  std::string pending_;
  // This is 0 at the start, so a leading line break becomes a blank instead of ending an empty
  // segment.
  unsigned char previous_ = 0;
  int result_ = kSynthOk;
  bool no_module_ = false;
};

}  // namespace

std::size_t ReadLanguageAnnotation(std::string_view text, std::size_t at, LanguageId* id) {
  std::size_t pos = at + 2;
  // An annotation needs "`l" followed at once by a digit.
  if (text.compare(at, 2, "`l") != 0 || pos >= text.size() || text[pos] < '0' || text[pos] > '9') {
    return 0;
  }
  const std::size_t start = pos;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
  // The point is taken only when a digit follows, so in "`l2." the point stays as text.
  if (pos + 1 < text.size() && text[pos] == '.' && text[pos + 1] >= '0' && text[pos + 1] <= '9') {
    ++pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
  }
  *id = ParseLanguageId(text.substr(start, pos - start)).value_or(0);
  // Language 0, or text that does not parse, is no switch, and the whole annotation stays in the
  // text.
  if (LanguageOf(*id) == 0) return 0;
  return pos - at;
}

unsigned char TranslateTextByte(unsigned char byte) {
  // Bytes below 32 become blanks, NUL included, with the line break as the one exception.
  if (byte < 32 && byte != '\n') return ' ';
  switch (byte) {
    case 127: case 129: case 130: case 131: case 132: case 134: case 135: case 136:
    case 137: case 139: case 141: case 142: case 143: case 144: case 155: case 157:
    case 158: case 159:
      return ' ';
    // Bytes 145 and 146 become apostrophes, and every other value not listed passes through
    // unchanged.
    case 145: case 146:
      return '\'';
    default:
      return byte;
  }
}

int SplitText(std::string_view text, bool annotations, SegmentSink& sink) {
  // Each call uses a fresh Splitter, so no state carries over between texts.
  return Splitter(annotations, sink).Run(text);
}

}  // namespace vox
