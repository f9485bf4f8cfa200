/*
 * Checks ParseEntrySpec against a table of specifications and the field each should give, then the
 * number options and their defaults, the read-only and list-result flags, the wrapping of
 * StepNumber and the whole-text rule of ParseDecimal. The table test compares only what matters
 * for the expected kind, so text cases carry empty items and index 0 that are never checked.
 */
#include "app/dialogs/entry_spec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace app {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct SpecCase {
  const char* value;
  FieldKind kind;
  std::string text;                // text fields
  std::vector<std::string> items;  // lists
  int index;
};

class ParseEntrySpecTable : public testing::TestWithParam<SpecCase> {};

TEST_P(ParseEntrySpecTable, ShowsTheRightField) {
  const SpecCase& c = GetParam();
  const EntrySpec spec = ParseEntrySpec(c.value);
  EXPECT_EQ(spec.kind, c.kind);
  // Text is compared only for text fields, items and index only for lists; number fields are
  // checked in the tests below.
  if (c.kind == FieldKind::kText) {
    EXPECT_EQ(spec.text, c.text);
  }
  if (c.kind == FieldKind::kList) {
    EXPECT_EQ(spec.items, c.items);
    EXPECT_EQ(spec.index, c.index);
  }
}

// The fallback cases: an index past the items or below zero, an empty quoted list, a list without
// its closing "]", unquoted items and a lone quote all give empty text, while a cut "[0" or "[1"
// keeps the whole string.
INSTANTIATE_TEST_SUITE_P(
    Specifications, ParseEntrySpecTable,
    testing::Values(
        SpecCase{"hola mundo", FieldKind::kText, "hola mundo", {}, 0},
        SpecCase{"", FieldKind::kText, "", {}, 0},
        SpecCase{"[0]inicial", FieldKind::kText, "inicial", {}, 0},
        SpecCase{"[0 ]  dos blancos", FieldKind::kText, "  dos blancos", {}, 0},
        // A path keeps its "/s": only lists honour the sorting flag.
        SpecCase{"/home/ana/sonidos", FieldKind::kText, "/home/ana/sonidos", {}, 0},
        SpecCase{"[0]/home/ana/sonidos", FieldKind::kText, "/home/ana/sonidos", {}, 0},
        SpecCase{"[2 1 \"Normal|Baja|Muy baja\"]", FieldKind::kList, "",
                 {"Normal", "Baja", "Muy baja"}, 1},
        SpecCase{"[3 \"uno\"]", FieldKind::kList, "", {"uno"}, 0},
        SpecCase{"[2 0 \"a||c\"]", FieldKind::kList, "", {"a", "", "c"}, 0},
        SpecCase{"[2 0 \"a]b|c\"d\"]", FieldKind::kList, "", {"a]b", "c\"d"}, 0},
        SpecCase{"[2/s 2 \"pera|Manzana|ñu|nube|Álamo\"]", FieldKind::kList, "",
                 {"Álamo", "Manzana", "nube", "ñu", "pera"}, 2},
        // What cannot be shown as asked becomes a text field.
        SpecCase{"[2 5 \"a|b\"]", FieldKind::kText, "", {}, 0},
        SpecCase{"[2 -1 \"a|b\"]", FieldKind::kText, "", {}, 0},
        SpecCase{"[2 0 \"\"]", FieldKind::kText, "", {}, 0},
        SpecCase{"[2 0 \"a|b\"", FieldKind::kText, "", {}, 0},
        SpecCase{"[3 0 a|b]", FieldKind::kText, "", {}, 0},
        SpecCase{"[2\"]", FieldKind::kText, "", {}, 0},
        SpecCase{"[0 sin cierre", FieldKind::kText, "[0 sin cierre", {}, 0},
        SpecCase{"[1 mn5", FieldKind::kText, "[1 mn5", {}, 0},
        SpecCase{"[1 mn9 mx1]5", FieldKind::kText, "5", {}, 0},
        SpecCase{"[Capítulo 1]", FieldKind::kText, "[Capítulo 1]", {}, 0},
        SpecCase{"[", FieldKind::kText, "[", {}, 0}));

TEST(ParseEntrySpec, NumberFieldReadsItsOptions) {
  // mn1 mx9 in2 set the limits and step, and "5" lies inside them, so it stays as given.
  const EntrySpec spec = ParseEntrySpec("[1 mn1 mx9 in2]5");
  ASSERT_EQ(spec.kind, FieldKind::kNumber);
  EXPECT_EQ(spec.min, 1);
  EXPECT_EQ(spec.max, 9);
  EXPECT_EQ(spec.step, 2);
  EXPECT_EQ(spec.number, 5);
  EXPECT_FALSE(spec.read_only);

  const EntrySpec defaults = ParseEntrySpec("[1 r]abc");
  ASSERT_EQ(defaults.kind, FieldKind::kNumber);
  EXPECT_TRUE(defaults.read_only);
  EXPECT_EQ(defaults.min, 0);
  EXPECT_EQ(defaults.max, 100);
  EXPECT_EQ(defaults.step, 1);
  EXPECT_EQ(defaults.number, 0);  // not a number: the lower limit

  // Option numbers that are not numbers (or do not fit) take the defaults;
  // an initial number beyond the limits is brought inside them.
  const EntrySpec odd = ParseEntrySpec("[1 mnx mx99999999999 in0] 250 ");
  // "mnx" has no digits after "mn", so the lower limit keeps its fallback 0.
  EXPECT_EQ(odd.min, 0);
  // The digits are read but overflow int, so the upper limit falls back to 100.
  EXPECT_EQ(odd.max, 100);
  // "in0" reads 0, which NumberField raises to 1.
  EXPECT_EQ(odd.step, 1);
  // " 250 " parses despite its blanks and is clamped to the upper limit 100.
  EXPECT_EQ(odd.number, 100);
  // -9 lies below mn-5, so the clamp gives -5.
  EXPECT_EQ(ParseEntrySpec("[1 mn-5 mx5]-9").number, -5);
}

TEST(ParseEntrySpec, ReadOnlyAndListResultKind) {
  EXPECT_TRUE(ParseEntrySpec("[0 r]fijo").read_only);
  EXPECT_FALSE(ParseEntrySpec("[0]libre").read_only);
  EXPECT_FALSE(ParseEntrySpec("[2 0 \"a\"]").result_is_text);
  EXPECT_TRUE(ParseEntrySpec("[3 0 \"a\"]").result_is_text);
  // The flag stands after the second character and before the first quote, so it is erased and the
  // index still reads as 0.
  EXPECT_TRUE(ParseEntrySpec("[3 /s0 \"b|a\"]").sorted);
  // "/s" inside the items is text, not the flag.
  const EntrySpec quoted = ParseEntrySpec("[3 0 \"b/s|a\"]");
  EXPECT_FALSE(quoted.sorted);
  EXPECT_THAT(quoted.items, ElementsAre("b/s", "a"));
}

TEST(StepNumber, WrapsToTheOtherLimit) {
  const EntrySpec spec = ParseEntrySpec("[1 mn1 mx9 in2]5");
  int v = spec.number;
  std::vector<int> up;
  for (int i = 0; i < 5; ++i) up.push_back(v = StepNumber(spec, v, 1));
  // 5+2=7, 7+2=9, then 11 passes 9 and wraps to 1, then 3 and 5.
  EXPECT_THAT(up, ElementsAre(7, 9, 1, 3, 5));
  EXPECT_EQ(StepNumber(spec, 1, -1), 9);
  EXPECT_EQ(StepNumber(spec, 8, 1), 1);  // passing the limit wraps, no stop at 9

  const EntrySpec wide = ParseEntrySpec("[1 mn-2147483648 mx2147483647]0");
  // With the widest limits, INT_MAX + 1 is computed in long long, exceeds the maximum and wraps to
  // INT_MIN instead of overflowing int.
  EXPECT_EQ(StepNumber(wide, 2147483647, 1), -2147483647 - 1);
  EXPECT_EQ(StepNumber(wide, -2147483647 - 1, -1), 2147483647);
}

TEST(ParseDecimal, WholeTextOnly) {
  EXPECT_EQ(ParseDecimal(" 42 "), 42);
  EXPECT_EQ(ParseDecimal("-7"), -7);
  EXPECT_EQ(ParseDecimal("+7"), 7);
  EXPECT_EQ(ParseDecimal("4 2"), std::nullopt);
  EXPECT_EQ(ParseDecimal("12a"), std::nullopt);
  EXPECT_EQ(ParseDecimal(""), std::nullopt);
  // Too large for int, so nothing rather than a cut value.
  EXPECT_EQ(ParseDecimal("3000000000"), std::nullopt);
}

}  // namespace
}  // namespace app
