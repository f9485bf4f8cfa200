/*
 * Holds the input dialog's field state apart from any widget: the parsed specification, the text,
 * the number and the selected line. Each setter applies one kind's rule. Text is cut by code
 * points, a typed number is clamped to the limits, and a selection outside the list is refused.
 * Result() picks what to give back from the specification's kind.
 */
#include "app/dialogs/entry_field.h"

#include <algorithm>
#include <utility>

namespace app {

int CountCodePoints(std::string_view s) {
  int count = 0;
  for (const char c : s) {
    // UTF-8 continuation bytes have 10 as their top two bits, so only lead and ASCII bytes are
    // counted. "ñ" has two bytes and counts 1.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

EntryField::EntryField(EntrySpec spec)
    : spec_(std::move(spec)), text_(spec_.text), number_(spec_.number), selected_(spec_.index) {}

int EntryField::MaxLength() const {
  return std::max(kMaxFieldLength, CountCodePoints(spec_.text));
}

void EntryField::SetText(std::string_view text) {
  const int max = MaxLength();
  int count = 0;
  size_t end = 0;
  for (; end < text.size(); ++end) {
    const bool starts_character = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    // The loop stops at the lead byte of character max + 1, so the cut always falls between
    // characters.
    if (starts_character && ++count > max) break;
  }
  text_ = std::string(text.substr(0, end));
}

bool EntryField::SetNumberText(std::string_view text) {
  const std::optional<int> typed = ParseDecimal(text);
  if (!typed) return false;
  // A number out of range is clamped, not refused: "40" with limits 1 to 9 gives 9.
  number_ = std::clamp(*typed, spec_.min, spec_.max);
  return true;
}

bool EntryField::Select(int index) {
  if (index < 0 || index >= static_cast<int>(spec_.items.size())) return false;
  selected_ = index;
  return true;
}

bool EntryField::SelectLine(std::string_view line) {
  const auto found = std::find(spec_.items.begin(), spec_.items.end(), line);
  if (found == spec_.items.end()) return false;
  selected_ = static_cast<int>(found - spec_.items.begin());
  return true;
}

std::string EntryField::Result() const {
  switch (spec_.kind) {
    case FieldKind::kNumber:
      return std::to_string(number_);
    case FieldKind::kList:
      // Depending on the specification, the list's result is the selected line's text or its
      // index.
      return spec_.result_is_text ? spec_.items[selected_] : std::to_string(selected_);
    case FieldKind::kText:
      break;
  }
  return text_;
}

}  // namespace app
