// What the input dialog's field holds while the user works in it, and the
// value it gives back when accepted. The Qt window and the scripted answerer
// both drive this, so a scripted answer gives what the same keys in the
// window would.
#pragma once

#include "app/dialogs/entry_spec.h"

#include <string>
#include <string_view>

namespace app {

// A text field takes this many characters, or the initial text's length
// when that is longer (an initial text is never cut).
constexpr int kMaxFieldLength = 4096;

class EntryField {
 public:
  explicit EntryField(EntrySpec spec);

  const EntrySpec& spec() const { return spec_; }
  FieldKind kind() const { return spec_.kind; }

  // Text field: the most characters (code points) it holds.
  int MaxLength() const;
  const std::string& text() const { return text_; }
  // What the user typed; cut to MaxLength() characters.
  void SetText(std::string_view text);

  // Number field.
  int number() const { return number_; }
  void Step(int steps) { number_ = StepNumber(spec_, number_, steps); }
  // A typed number, kept within the limits; false (nothing changes) when
  // the text is not a number.
  bool SetNumberText(std::string_view text);

  // List.
  int selected() const { return selected_; }
  // False (nothing changes) when there is no such line.
  bool Select(int index);
  bool SelectLine(std::string_view line);

  // The value the dialog gives back when accepted.
  std::string Result() const;

 private:
  EntrySpec spec_;
  std::string text_;
  int number_ = 0;
  int selected_ = 0;
};

// Number of UTF-8 code points in `s` (stray continuation bytes count as none).
int CountCodePoints(std::string_view s);

}  // namespace app
