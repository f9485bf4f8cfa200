/*
 * Tests how ApplyDictionary rewrites positioned text with three volumes. Word entries replace
 * whole words only. Root entries replace the start of a word with the longest matching root.
 * Abbreviation entries replace a key followed by a period, and the period is consumed. Positioned
 * gives each byte a consecutive position, and Bytes drops the positions for comparison. Other
 * tests cover case-insensitive lookup, refusal of keys a volume could never match, ordered walks
 * that survive updates, and running time on very long words.
 */
#include "engines/common/dictionary.h"

#include <gtest/gtest.h>

namespace engines {
namespace {

// Byte i gets position start + i.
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

// "sr" is in the word volume and "Sr." in the abbreviation volume, so only a following period
// decides which applies.
Dictionary Sample() {
  Dictionary d;
  EXPECT_TRUE(d.Update(kWordVolume, "ONU", "Naciones Unidas"));
  EXPECT_TRUE(d.Update(kWordVolume, "CAMI\xD3N", "cami\xF3n grande"));
  EXPECT_TRUE(d.Update(kWordVolume, "sr", "senador"));
  EXPECT_TRUE(d.Update(kRootVolume, "whisk", "guisk"));
  EXPECT_TRUE(d.Update(kRootVolume, "whiskey", "g\xFCisqui"));
  EXPECT_TRUE(d.Update(kAbbreviationVolume, "Sr.", "se\xF1or"));
  EXPECT_TRUE(d.Update(kAbbreviationVolume, "EE.UU", "Estados Unidos"));
  EXPECT_TRUE(d.Update(kAbbreviationVolume, "p.ej", "por ejemplo"));
  return d;
}

// "whiskies" only starts with "whisk", so it becomes "guisk"+"ies". "whiskeys" starts with the
// longer "whiskey", giving "güisqui"+"s". In "...Sr.." just one period is consumed with the
// abbreviation.
TEST(DictionaryTest, EachVolumeMatchesItsOwnWay) {
  const Dictionary d = Sample();
  const struct {
    const char* text;
    const char* spoken;
  } cases[] = {
      {"la onu y la ONU.", "la Naciones Unidas y la Naciones Unidas."},
      {"Onuba no", "Onuba no"},  // a whole word only
      {"un cami\xF3n", "un cami\xF3n grande"},
      {"whiskies y whiskeys", "guiskies y g\xFCisquis"},  // the longest root
      {"whisk", "guisk"},
      {"elwhisky", "elwhisky"},  // a root starts the word
      {"El Sr. P\xE9rez", "El se\xF1or P\xE9rez"},  // the period goes with it
      {"el sr vino", "el senador vino"},  // no period: the word volume
      {"los EE.UU. y p.ej. esto", "los Estados Unidos y por ejemplo esto"},
      {"EE.UUx.", "EE.UUx."},  // an abbreviation ends where the letters end
      {"Sr.Gil", "senador.Gil"},  // no abbreviation inside a word
      {"...Sr..", "...se\xF1or."},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bytes(ApplyDictionary(d, Positioned(c.text, 0))), c.spoken) << c.text;
  }
}

// Input positions: "whisk" 102-106, "ies" 107-109, blank 110, "Sr." 111-113, blank 114. Every byte
// of "guisk" takes 102, each byte of "señor" takes 111, and the untouched bytes keep their own
// positions.
TEST(DictionaryTest, TranslationTakesTheWordsPositionAndTheRestKeepsItsOwn) {
  const Dictionary d = Sample();
  const PositionedText out = ApplyDictionary(d, Positioned("y whiskies Sr. x", 100));
  ASSERT_EQ(Bytes(out), "y guiskies se\xF1or x");
  EXPECT_EQ(out[2].position, 102u);  // g
  EXPECT_EQ(out[6].position, 102u);  // k
  EXPECT_EQ(out[7].position, 107u);  // i, kept from the word
  EXPECT_EQ(out[11].position, 111u);  // the abbreviation's translation
  EXPECT_EQ(out[16].position, 114u);  // the blank after "Sr."
}

// For the same word the word volume takes precedence over the root volume. Removing the word entry
// lets the root apply again.
TEST(DictionaryTest, LookupUpdateAndRemovalWithoutRegardToCase) {
  Dictionary d;
  d.Update(kRootVolume, "uno", "tres");
  d.Update(kWordVolume, "uno", "cero");
  EXPECT_EQ(Bytes(ApplyDictionary(d, Positioned("Uno", 0))), "cero");
  EXPECT_TRUE(d.Update(kWordVolume, "UNO", std::nullopt));
  EXPECT_EQ(Bytes(ApplyDictionary(d, Positioned("uno", 0))), "tres");
  EXPECT_EQ(d.Lookup(kWordVolume, "uno"), nullptr);
  ASSERT_NE(d.Lookup(kRootVolume, "UnO"), nullptr);
  d.Update(kAbbreviationVolume, "Ud", "usted");
  EXPECT_EQ(*d.Lookup(kAbbreviationVolume, "ud."), "usted");  // the same entry
  EXPECT_EQ(d.Lookup(3, "uno"), nullptr);
  // Removing the longest root leaves the shorter ones matching.
  d.Update(kRootVolume, "unoxyz", "largo");
  d.Update(kRootVolume, "unoxyz", std::nullopt);
  EXPECT_EQ(d.LongestKey(kRootVolume), 3u);
}

// Volumes outside the three known ones are refused. Empty keys are refused, as are keys with
// blanks or '=', and periods in word or root keys. Abbreviation keys are refused when they are
// only a period, start with one, or hold doubled periods. Translations containing a newline or NUL
// are refused too, and Empty() confirms nothing was stored.
TEST(DictionaryTest, RefusesWhatCouldNeverMatchOrBeStored) {
  Dictionary d;
  const struct {
    int volume;
    const char* key;
  } refused[] = {
      {3, "uno"},         {-1, "uno"},          {kWordVolume, ""},
      {kWordVolume, "dos palabras"},            {kWordVolume, "a=b"},
      {kWordVolume, "Sr."},                     {kRootVolume, "p.ej"},
      {kAbbreviationVolume, "."},               {kAbbreviationVolume, ".Sr"},
      {kAbbreviationVolume, "EE..UU"},          {kAbbreviationVolume, "Sr.."},
  };
  for (const auto& r : refused) EXPECT_FALSE(d.Update(r.volume, r.key, "x")) << r.key;
  EXPECT_FALSE(d.Update(kWordVolume, "uno", "two\nlines"));
  EXPECT_FALSE(d.Update(kWordVolume, "uno", std::string_view("nul\0", 4)));
  EXPECT_TRUE(d.Empty());
}

// Volume 1 holds nothing, so First(1) is null. Removing "b" after the walk stood on "a" makes the
// walk continue with "c".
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

// 2^20 letters and 2^19 "a." pairs match nothing. A scan that restarted at every position would
// make this test take far longer.
TEST(DictionaryTest, AVeryLongWordIsMatchedInLinearTime) {
  Dictionary d = Sample();
  const std::string word(1 << 20, 'a');
  std::string dotted;
  for (int i = 0; i < (1 << 19); ++i) dotted += "a.";
  EXPECT_EQ(Bytes(ApplyDictionary(d, Positioned(word, 0))), word);
  EXPECT_EQ(Bytes(ApplyDictionary(d, Positioned(dotted, 0))), dotted);
}

}  // namespace
}  // namespace engines
