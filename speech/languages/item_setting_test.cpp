/*
 * Checks ClassifySetting against a table of types, items and values, and IsReadableItem for every
 * item from -1 to 14 under both item types and an unknown type.
 */
#include "speech/languages/item_setting.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

// Turns each variant alternative into a short text so that the table can be compared as strings.
std::string Describe(const ItemSetting& setting) {
  if (const auto* a = std::get_if<AnnotationSetting>(&setting)) return a->text;
  if (const auto* l = std::get_if<LanguageSetting>(&setting)) return "language " + std::to_string(l->id);
  if (const auto* e = std::get_if<EngineSwitchSetting>(&setting)) {
    return "switch " + std::to_string(e->value);
  }
  return "refused";
}

TEST(ItemSettingTest, RangesAndHowValuesTravel) {
  struct Case {
    int type, item, value;
    const char* expected;
  } cases[] = {
      {0, 0, 3, "`ts3"},        {0, 0, 4, "refused"},     {0, 1, 1, "`ty1"},
      {0, 1, 2, "refused"},     {0, 3, 0, "`da0"},        {0, 13, 1, "`pp1"},
      {0, 13, -1, "refused"},   {0, 2, 65536, "language 65536"},
      {0, 4, 1, "switch 1"},    {0, 4, 2, "refused"},     {0, 5, 0, "refused"},
      {1, 4, 0, "refused"},     {1, 5, 1, "`vg1"},        {1, 5, 2, "refused"},
      {1, 11, 250, "`vs250"},   {1, 12, 100000, "`vv100000"}, {1, 6, -1, "refused"},
      {1, 13, 0, "refused"},    {2, 0, 0, "refused"},     {0, 14, 0, "refused"},
  };
  // The streamed type/item=value names the failing case.
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(ClassifySetting(c.type, c.item, c.value)), c.expected)
        << c.type << "/" << c.item << "=" << c.value;
  }
}

TEST(ItemSettingTest, ReadableItemsByType) {
  for (int item = -1; item <= 14; ++item) {
    // Environment items are 0 to 4 and 13, and voice items 5 to 12; -1 and 14 fall outside both,
    // and type -1 reads nothing.
    const bool environment = (item >= 0 && item <= 4) || item == 13;
    EXPECT_EQ(IsReadableItem(0, item), environment) << item;
    EXPECT_EQ(IsReadableItem(1, item), item >= 5 && item <= 12) << item;
    EXPECT_FALSE(IsReadableItem(-1, item));
  }
}

}  // namespace
}  // namespace vox
