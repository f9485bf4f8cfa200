/*
 * Turns the leading specification of an input dialog's value into an EntrySpec and holds the
 * helpers the shown field uses afterwards. ParseEntrySpec reads only the first two characters to
 * pick a builder: ReadOptions serves "[0" and "[1", NumberField adds limits and a clamped start
 * number, and ListField splits the quoted lines and may sort them with ListLineLess, whose order
 * rests on SortKey. Each builder falls back to TextField instead of failing.
 */
#include "app/dialogs/entry_spec.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace app {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The sign and digits at `pos` (after blanks), moving `pos` past them;
// `fallback` when there are no digits or the number does not fit an int.
int ReadNumberAt(std::string_view s, size_t& pos, int fallback) {
  while (pos < s.size() && IsBlank(s[pos])) ++pos;
  size_t end = pos;
  if (end < s.size() && (s[end] == '-' || s[end] == '+')) ++end;
  const size_t digits = end;
  while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
  // A sign with no digits after it counts as no number: the fallback is returned and `pos` stays
  // just after the blanks, on the sign.
  if (end == digits) return fallback;
  const std::string_view number = s.substr(pos, end - pos);
  pos = end;
  // Digits that overflow int still move `pos` past them, so "mx99999999999" takes 100 and the
  // option scan resumes after the digits.
  return ParseDecimal(number).value_or(fallback);
}

EntrySpec TextField(std::string_view text, bool read_only = false) {
  EntrySpec spec;
  spec.text = std::string(text);
  spec.read_only = read_only;
  return spec;
}

// "[0" and "[1": the options up to "]" and the text after it. False when
// the specification has no closing "]".
bool ReadOptions(std::string_view value, EntrySpec& spec) {
  // The search starts after "[0" or "[1"; everything after the first "]" is the text, leading
  // blanks included, so "[0 ]  dos blancos" keeps "  dos blancos".
  const size_t close = value.find(']', 2);
  if (close == std::string_view::npos) return false;
  const std::string_view options = value.substr(2, close - 2);
  size_t pos = 0;
  while (pos < options.size()) {
    const std::string_view rest = options.substr(pos);
    // ReadNumberAt skips blanks, so "mn 5" and "mn5" both set the lower limit; a repeated option
    // overrides the earlier one.
    if (rest.starts_with("mn")) {
      pos += 2;
      spec.min = ReadNumberAt(options, pos, 0);
    } else if (rest.starts_with("mx")) {
      pos += 2;
      spec.max = ReadNumberAt(options, pos, 100);
    } else if (rest.starts_with("in")) {
      pos += 2;
      spec.step = ReadNumberAt(options, pos, 1);
    } else {
      if (options[pos] == 'r') spec.read_only = true;
      ++pos;  // blanks and anything unknown are skipped
    }
  }
  spec.text = std::string(value.substr(close + 1));
  return true;
}

EntrySpec NumberField(std::string_view value) {
  EntrySpec spec;
  if (!ReadOptions(value, spec)) return TextField(value);
  // Limits the wrong way round cannot make a number field.
  if (spec.min > spec.max) return TextField(spec.text, spec.read_only);
  spec.kind = FieldKind::kNumber;
  if (spec.step < 1) spec.step = 1;
  // Example "[1 mnx mx99999999999 in0] 250 ": min 0 and max 100 by fallback, step 0 raised to 1,
  // and " 250 " parses to 250, clamped to 100.
  spec.number = std::clamp(ParseDecimal(spec.text).value_or(spec.min), spec.min, spec.max);
  return spec;
}

// Takes a copy because a "/s" between index 2 and the first quote is erased before the index is
// read, so "[3 /s0" reads index 0; with no quote at all, any "/s" counts.
EntrySpec ListField(std::string value) {
  EntrySpec spec;
  const size_t first_quote = value.find('"');
  const size_t flag = value.find("/s", 2);
  if (flag != std::string::npos && flag < first_quote) {
    value.erase(flag, 2);
    spec.sorted = true;
  }
  spec.result_is_text = value[1] == '3';
  size_t pos = 2;
  spec.index = ReadNumberAt(value, pos, 0);

  const size_t open = value.find('"');
  const size_t final_bracket = value.rfind(']');
  // Items run from the first quote to the quote just before the last "]", so "]" and quotes inside
  // items survive; "[2\"]" fails because that quote is the opening one.
  if (open == std::string::npos || final_bracket == std::string::npos || final_bracket < 2 ||
      value[final_bracket - 1] != '"' || final_bracket - 1 <= open) {
    return TextField("");
  }
  const std::string_view lines =
      std::string_view(value).substr(open + 1, final_bracket - 1 - (open + 1));
  if (lines.empty()) return TextField("");
  size_t start = 0;
  for (;;) {
    const size_t bar = lines.find('|', start);
    spec.items.emplace_back(lines.substr(start, bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  // The index is checked before sorting and then selects that position in the sorted order: "[2/s
  // 2" over five lines selects the third line after sorting.
  if (spec.index < 0 || spec.index >= static_cast<int>(spec.items.size())) return TextField("");
  if (spec.sorted) {
    std::stable_sort(spec.items.begin(), spec.items.end(),
                     [](const std::string& a, const std::string& b) { return ListLineLess(a, b); });
  }
  spec.kind = FieldKind::kList;
  return spec;
}

// The letter a list line sorts by for the two-byte UTF-8 letters U+00C0 to
// U+00FF: '0' keeps the character as it is, 'N' stands for ñ.
constexpr std::string_view kLatinFold =
    "aaaaaaaceeeeiiii" "dNooooo0ouuuuy0s" "aaaaaaaceeeeiiii" "dNooooo0ouuuuy0y";

// ASCII capitals are lowered; a 0xC3 byte followed by a continuation byte is looked up in
// kLatinFold by the continuation byte's low six bits and both bytes are consumed; other bytes pass
// through unchanged.
std::string SortKey(std::string_view s) {
  std::string key;
  key.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 'A' && c <= 'Z') {
      key += static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xC3 && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
      const char folded = kLatinFold[(static_cast<unsigned char>(s[i + 1]) & 0x3F)];
      if (folded == 'N') {
        key += "n\x7f";  // after every other "n..."
      } else if (folded == '0') {
        key += s.substr(i, 2);
      } else {
        key += folded;
      }
      ++i;
    } else {
      key += static_cast<char>(c);
    }
  }
  return key;
}

}  // namespace

// The '+' is removed by hand because std::from_chars does not accept it; from_chars must then
// consume every remaining character, so "4 2" and "12a" give nothing.
std::optional<int> ParseDecimal(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

EntrySpec ParseEntrySpec(std::string_view value) {
  if (value.size() < 2 || value[0] != '[') return TextField(value);
  switch (value[1]) {
    case '0': {
      EntrySpec spec;
      return ReadOptions(value, spec) ? TextField(spec.text, spec.read_only) : TextField(value);
    }
    case '1':
      return NumberField(value);
    case '2':
    case '3':
      return ListField(std::string(value));
    default:
      return TextField(value);
  }
}

int StepNumber(const EntrySpec& spec, int value, int steps) {
  // Computed in long long so the sum cannot overflow; passing a limit jumps to the other one: min
  // 1, max 9, step 2 from 8 gives 10, past 9, so 1.
  const long long next = static_cast<long long>(value) + static_cast<long long>(steps) * spec.step;
  if (next > spec.max) return spec.min;
  if (next < spec.min) return spec.max;
  return static_cast<int>(next);
}

bool ListLineLess(std::string_view a, std::string_view b) {
  const std::string ka = SortKey(a);
  const std::string kb = SortKey(b);
  // Lines with equal keys, such as "Apple" and "apple", are ordered by bytes, so different lines
  // never compare equal.
  if (ka != kb) return ka < kb;
  return a < b;
}

}  // namespace app
