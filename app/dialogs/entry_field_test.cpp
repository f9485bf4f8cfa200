/*
 * Checks EntryField on its own, with no window. Each test parses a value string and checks the
 * untouched result of each field kind, then list selection by index and by line. It then checks
 * stepping, clamping and refused numbers, and the text length limit counted in code points.
 * Refused changes must leave the previous result in place.
 */
#include "app/dialogs/entry_field.h"

#include <gtest/gtest.h>

namespace app {
namespace {

EntryField Field(std::string_view value) { return EntryField(ParseEntrySpec(value)); }

TEST(EntryField, ResultOfEachKindUntouched) {
  EXPECT_EQ(Field("hola").Result(), "hola");
  EXPECT_EQ(Field("[1 mn1 mx9 in2]5").Result(), "5");
  EXPECT_EQ(Field("[2 1 \"Normal|Baja|Muy baja\"]").Result(), "1");
  EXPECT_EQ(Field("[3 1 \"Normal|Baja|Muy baja\"]").Result(), "Baja");
  // Index 5 does not fit a two-line list, and the result is empty.
  EXPECT_EQ(Field("[2 5 \"a|b\"]").Result(), "");
}

TEST(EntryField, ListSelection) {
  EntryField field = Field("[3 /s 0 \"pera|Manzana\"]");
  EXPECT_EQ(field.Result(), "Manzana");
  EXPECT_TRUE(field.SelectLine("pera"));
  EXPECT_EQ(field.Result(), "pera");
  EXPECT_FALSE(field.SelectLine("uva"));
  EXPECT_FALSE(field.Select(2));
  EXPECT_FALSE(field.Select(-1));
  // The failed selections above leave the earlier choice "pera".
  EXPECT_EQ(field.Result(), "pera");

  EntryField index = Field("[2 0 \"a|b|c\"]");
  EXPECT_TRUE(index.Select(2));
  EXPECT_EQ(index.Result(), "2");
}

TEST(EntryField, NumberTypedAndStepped) {
  EntryField field = Field("[1 mn1 mx9 in2]5");
  // 5 steps to 7, then 9, then wraps to 1.
  field.Step(1);
  field.Step(1);
  field.Step(1);
  EXPECT_EQ(field.Result(), "1");
  field.Step(-1);
  EXPECT_EQ(field.Result(), "9");
  // "40" is clamped to the maximum 9. "cuatro" is not a number and leaves 9.
  EXPECT_TRUE(field.SetNumberText("40"));
  EXPECT_EQ(field.Result(), "9");
  EXPECT_FALSE(field.SetNumberText("cuatro"));
  EXPECT_EQ(field.Result(), "9");
}

// The field takes 4096 characters, and an initial text longer than that is
// never cut.
TEST(EntryField, TextLengthLimit) {
  EntryField field = Field("corto");
  EXPECT_EQ(field.MaxLength(), kMaxFieldLength);
  std::string typed;
  for (int i = 0; i < kMaxFieldLength + 10; ++i) typed += "ñ";
  field.SetText(typed);
  EXPECT_EQ(CountCodePoints(field.text()), kMaxFieldLength);
  // Each "ñ" is two bytes, so 4096 code points are 8192 bytes.
  EXPECT_EQ(field.text().size(), 2u * kMaxFieldLength);  // cut between characters

  const std::string long_value(5000, 'x');
  EntryField long_field = Field(long_value);
  EXPECT_EQ(long_field.Result(), long_value);
  // A 5000-character initial text raises the limit to 5000, so the added "yz" is cut off.
  EXPECT_EQ(long_field.MaxLength(), 5000);
  long_field.SetText(long_value + "yz");
  EXPECT_EQ(long_field.text(), long_value);

  std::string path(300, 'a');
  path = "/home/ana/" + path;
  EntryField path_field = Field(path);
  path_field.SetText(path);
  EXPECT_EQ(path_field.Result(), path);  // no 255-character cut
}

}  // namespace
}  // namespace app
