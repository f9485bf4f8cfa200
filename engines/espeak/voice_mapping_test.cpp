/*
 * Checks MapVoice on settings built from items: the defaults, that a higher value of each item
 * raises its field, speed clamped to espeak-ng's range, and the variants the presets choose.
 */
#include "engines/espeak/voice_mapping.h"

#include <gtest/gtest.h>

namespace engines::espeak {
namespace {

// Applies each (code, value) pair as an annotation to default settings, discarding the reports.
VoiceSettings With(std::initializer_list<std::pair<const char*, int>> items) {
  VoiceSettings s;
  std::vector<ItemReport> ignored;
  for (auto [code, value] : items) s.Apply(Annotation{code, value, true}, ignored);
  return s;
}

TEST(VoiceMappingTest, DefaultVoiceIsEspeaksNormalSpeech) {
  EspeakVoice v = MapVoice("es", VoiceSettings{});
  EXPECT_EQ(v.name, "es");
  EXPECT_EQ(v.pitch, 50);
  // 176 is the header's mapping of speed 50.
  EXPECT_EQ(v.rate, 176);
  EXPECT_EQ(v.volume, 100);
  EXPECT_EQ(v.word_gap, 0);
}

TEST(VoiceMappingTest, HigherItemValuesMeanMore) {
  const struct {
    const char* code;
    int EspeakVoice::*field;
  } cases[] = {{"vb", &EspeakVoice::pitch}, {"vf", &EspeakVoice::range},
               {"vy", &EspeakVoice::range}, {"vr", &EspeakVoice::word_gap},
               {"vs", &EspeakVoice::rate},  {"vv", &EspeakVoice::volume}};
  for (const auto& c : cases) {
    EXPECT_LT(MapVoice("it", With({{c.code, 10}})).*c.field,
              MapVoice("it", With({{c.code, 90}})).*c.field)
        << c.code;
  }
  // vs 0 gives 70 words per minute, raised to 80; vs 250 gives 1296, lowered to 450.
  EXPECT_EQ(MapVoice("it", With({{"vs", 0}})).rate, 80);
  EXPECT_EQ(MapVoice("it", With({{"vs", 250}})).rate, 450);
}

TEST(VoiceMappingTest, PresetsChooseVariantsThatFitTheirNames) {
  const struct {
    int preset;
    const char* variant;
  } cases[] = {{1, "de"}, {2, "de+f2"}, {3, "de+f3"}, {7, "de+grandma"}, {8, "de+grandpa"}};
  // By VariantFor, "de" needs a male head of 40..59, "f2" a female one of 40..59, "f3" a female
  // one below 20, and grandma and grandpa 85 or more.
  for (const auto& c : cases) EXPECT_EQ(MapVoice("de", With({{"v", c.preset}})).name, c.variant) << c.preset;
  // A child speaks higher than the adult women, who speak higher than men.
  EXPECT_GT(MapVoice("de", With({{"v", 3}})).pitch, MapVoice("de", With({{"v", 2}})).pitch);
  EXPECT_GT(MapVoice("de", With({{"v", 6}})).pitch, MapVoice("de", With({{"v", 4}})).pitch);
}

}  // namespace
}  // namespace engines::espeak
