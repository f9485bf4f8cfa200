// The field specification of the input dialog (DialogoEntrada): the caller
// describes, at the start of the value string itself, which field the dialog
// shows. Pure over UTF-8 strings; knows nothing of windows.
//
//   no leading "["                      text field holding the whole string
//   "[0" options "]" text               text field holding `text`
//   "[1" options "]" number             number field with arrows (wrapping)
//   "[2" index "\"a|b|c\"]"             list, result the selected index
//   "[3" index "\"a|b|c\"]"             list, result the selected line
// Options: "r" read-only; "mn"/"mx"/"in" + number: limits (0, 100) and step
// (1) of the number field. "/s" between the first two characters and the
// first double quote of a list specification sorts the list.
//
// Whatever cannot be shown as asked becomes a text field: an unknown or cut
// specification holds the whole string, a list without items (or whose index
// lies beyond it) an empty text. "/s" is honoured in list specifications
// only, so a plain value such as a path keeps every character.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class FieldKind { kText, kNumber, kList };

struct EntrySpec {
  FieldKind kind = FieldKind::kText;
  bool read_only = false;  // text and number fields
  // Text field: the initial text. Number field: the initial number as given.
  std::string text;
  // Number field: limits and step of the arrows; `number` is the initial
  // value, inside the limits.
  int min = 0;
  int max = 100;
  int step = 1;
  int number = 0;
  // List: the lines in the order shown, the selected line, and whether
  // accepting gives the line's text ("[3") rather than its index ("[2").
  std::vector<std::string> items;
  int index = 0;
  bool sorted = false;
  bool result_is_text = false;
};

// Never fails: see the fall-backs above.
EntrySpec ParseEntrySpec(std::string_view value);

// A decimal integer (optional sign, then digits only, blanks around
// allowed) that fits an int; nothing for anything else.
std::optional<int> ParseDecimal(std::string_view text);

// The number field's arrows: `value` moved by `steps` times the step,
// wrapping to the other limit when it passes one.
int StepNumber(const EntrySpec& spec, int value, int steps);

// Orders list lines the way a reader expects: letters without regard to
// case or accents (ñ after n), then byte order as a tie-break.
bool ListLineLess(std::string_view a, std::string_view b);

}  // namespace app
