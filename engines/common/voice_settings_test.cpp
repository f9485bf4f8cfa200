/*
 * Checks VoiceSettings through its public calls: each per-item code is adopted and clamped,
 * presets write all eight voice items in order, invalid values are known but ignored, unknown
 * codes are refused, and the rate, phoneme and engine switches behave as expected.
 */
#include "engines/common/voice_settings.h"

#include <gtest/gtest.h>

namespace engines {
namespace {

// Builds an annotation that always carries a value.
Annotation A(const char* code, int64_t value) { return Annotation{code, value, true}; }

TEST(VoiceSettingsTest, AdoptsItemsClampedAndReportsThem) {
  VoiceSettings s;
  const struct {
    Annotation a;
    int item;
    int32_t value;
  } cases[] = {
      {A("ts", 2), ENGINE_ITEM_TS, 2},   {A("ts", 9), ENGINE_ITEM_TS, 3},
      {A("ty", 0), ENGINE_ITEM_TY, 0},   {A("da", 0), ENGINE_ITEM_DA, 0},
      {A("pp", 0), ENGINE_ITEM_PP, 0},   {A("vg", 1), ENGINE_ITEM_VG, 1},
      {A("vh", 70), ENGINE_ITEM_VH, 70}, {A("vb", 130), ENGINE_ITEM_VB, 100},
      {A("vf", 5), ENGINE_ITEM_VF, 5},   {A("vr", 6), ENGINE_ITEM_VR, 6},
      {A("vy", 7), ENGINE_ITEM_VY, 7},   {A("vs", 240), ENGINE_ITEM_VS, 240},
      {A("vv", 80), ENGINE_ITEM_VV, 80},
  };
  // All cases share one VoiceSettings, so each case also checks that Item reads back what the
  // previous write left.
  for (const auto& c : cases) {
    std::vector<ItemReport> adopted;
    EXPECT_TRUE(s.Apply(c.a, adopted)) << c.a.code;
    ASSERT_EQ(adopted.size(), 1u) << c.a.code;
    EXPECT_EQ(adopted[0].item, c.item);
    EXPECT_EQ(adopted[0].value, c.value) << c.a.code;
    EXPECT_EQ(s.Item(c.item), c.value);
  }
}

TEST(VoiceSettingsTest, PresetSetsAllEightVoiceItems) {
  VoiceSettings s;
  std::vector<ItemReport> adopted;
  s.Apply(A("v", 3), adopted);
  ASSERT_EQ(adopted.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(adopted[i].item, ENGINE_ITEM_VG + i);
    EXPECT_EQ(adopted[i].value, PresetVoices()[2][i]);
  }
  adopted.clear();
  // Preset 9 is out of range, -4 is negative, and the third annotation has no value: each is
  // accepted as known but reports nothing.
  s.Apply(A("v", 9), adopted);
  s.Apply(A("vs", -4), adopted);
  s.Apply(Annotation{"vs", 0, false}, adopted);
  EXPECT_TRUE(adopted.empty());
  // Only an unknown code answers false.
  EXPECT_FALSE(s.Apply(A("zz", 1), adopted));
}

TEST(VoiceSettingsTest, RateAndPhonemeSwitches) {
  VoiceSettings s;
  std::vector<ItemReport> adopted;
  EXPECT_EQ(s.OutputRate(), 11025);
  s.Apply(A("esr", 0), adopted);
  EXPECT_EQ(s.OutputRate(), 8000);
  s.Apply(A("espr", 1), adopted);
  EXPECT_TRUE(s.PhonemeOutput());
  s.Apply(A("espr", 0), adopted);
  EXPECT_FALSE(s.PhonemeOutput());
  EXPECT_TRUE(adopted.empty());
  // The engine switch has a maximum of 1, so 5 is clamped to 1.
  EXPECT_EQ(s.SetEngineSwitch(5).value, 1);
}

}  // namespace
}  // namespace engines
