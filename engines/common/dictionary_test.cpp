#include "engines/common/dictionary.h"

#include <gtest/gtest.h>

namespace engines {
namespace {

PositionedText Positioned(std::string_view s, uint32_t start) {
  PositionedText t;
  for (char c : s) t.push_back({c, start++});
  return t;
}

std::string Bytes(const PositionedText& t) {
  std::string s;
  for (auto c : t) s.push_back(c.byte);
  return s;
}

TEST(DictionaryTest, ReplacesWholeWordsWithoutRegardToCase) {
  Dictionary d;
  ASSERT_TRUE(d.Update(1, "ONCE", "doce"));
  ASSERT_TRUE(d.Update(0, "Dr", "doctor"));
  ASSERT_TRUE(d.Update(0, "CAMI\xD3N", "cami\xF3n grande"));
  PositionedText out = ApplyDictionary(d, Positioned("El dr vio once, doncella y cami\xF3n.", 100));
  EXPECT_EQ(Bytes(out), "El doctor vio doce, doncella y cami\xF3n grande.");
  // Translated characters sit at the word's first position.
  EXPECT_EQ(out[3].position, 103u);
  EXPECT_EQ(out[8].position, 103u);
  EXPECT_EQ(out[9].position, 105u);
}

TEST(DictionaryTest, VolumeZeroWinsAndNullTranslationRemoves) {
  Dictionary d;
  d.Update(2, "uno", "tres");
  d.Update(0, "uno", "cero");
  EXPECT_EQ(*d.Translate("Uno"), "cero");
  EXPECT_TRUE(d.Update(0, "UNO", std::nullopt));
  EXPECT_EQ(*d.Translate("uno"), "tres");
  EXPECT_EQ(d.Lookup(0, "uno"), nullptr);
}

TEST(DictionaryTest, RefusesWhatCouldNeverMatchOrBeStored) {
  Dictionary d;
  EXPECT_FALSE(d.Update(3, "uno", "x"));
  EXPECT_FALSE(d.Update(-1, "uno", "x"));
  EXPECT_FALSE(d.Update(0, "", "x"));
  EXPECT_FALSE(d.Update(0, "dos palabras", "x"));
  EXPECT_FALSE(d.Update(0, "a=b", "x"));
  EXPECT_FALSE(d.Update(0, "uno", "two\nlines"));
}

TEST(DictionaryTest, WalksAVolumeInKeyOrderAcrossUpdates) {
  Dictionary d;
  for (const char* k : {"c", "a", "b"}) d.Update(0, k, k);
  EXPECT_EQ(d.First(1), nullptr);
  EXPECT_EQ(d.Next(0), nullptr);  // no walk started
  EXPECT_EQ(d.First(0)->key, "a");
  d.Update(0, "b", std::nullopt);
  EXPECT_EQ(d.Next(0)->key, "c");
  EXPECT_EQ(d.Next(0), nullptr);
}

}  // namespace
}  // namespace engines
