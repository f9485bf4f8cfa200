/*
 * Tests TrackAnnotations against a preset table loaded from an in-memory source, with one current
 * mirror whose parameters and voice start from known values. Each parameter case starts from a
 * known value, so a refused number shows up as an unchanged value. The text is checked after each
 * call: it stays as it was except for pitch, speed and volume numbers. The last test sends two
 * mirror pairs and checks that escapes, unknown codes and lone backquotes are skipped in both.
 */
#include "speech/instance/annotation_tracking.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "speech/params/instance_params.h"
#include "speech/params/language_id.h"
#include "speech/params/voice_units.h"

namespace vox {
namespace {

// These ids are what the "`l" cases expect for the sections "1.0", "2.0" and "1.1" below.
constexpr uint32_t kEnglish = MakeLanguageId(1, 0);
constexpr uint32_t kSpanish = MakeLanguageId(2, 0);
constexpr uint32_t kBritish = MakeLanguageId(1, 1);

// Sections 1.0 (presets 1 and 3), 1.1 and 2.0 (preset 3 only).
class MapSource : public PresetSource {
 public:
  // Lookups join section and key as "section/key", so a section with no entry in the map, such as
  // "1.1", answers nullopt for every key.
  std::vector<std::string> SectionNames() override { return {"1.0", "1.1", "2.0"}; }
  std::optional<std::string> Value(const std::string& section, const std::string& key) override {
    static const std::map<std::string, std::string> values = {
        {"1.0/Voice1", "0 50 50 50 50 50 50 50"},
        {"1.0/Voice3", "1 60 80 50 50 50 70 90"},
        {"2.0/Voice3", "1 10 20 30 40 50 60 70"},
    };
    auto found = values.find(section + "/" + key);
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
};

class AnnotationTrackingTest : public testing::Test {
 protected:
  // Every voice parameter starts at raw 40 and ts at 1, so a refused or unparsed number leaves a
  // value that differs from any accepted one (for example "`vg2" leaves 40).
  AnnotationTrackingTest() {
    MapSource source;
    presets.Load(source);
    params[ParamLanguage] = static_cast<int32_t>(kEnglish);
    params[ParamTs] = 1;
    for (int p = 0; p < kVoiceParamCount; ++p) StoreRawValue(voice, p, 40);
  }

  // Tracks `text` into the one mirror and answers the text as rewritten.
  std::string Track(std::string text, bool physical = false) {
    // A single mirror pair, with raw units unless `physical` is set.
    TrackAnnotations(text, physical, presets, {{&params, &voice}});
    return text;
  }

  PresetTable presets;
  ParamValues params{};
  VoiceRecord voice{};
};

// da takes 1 but refuses 2, and ts takes 3 but refuses 4, -1, "x" and an overflowing number.
// Leading blanks, 0x and octal are read as "%i" reads them. None of these codes changes the text.
TEST_F(AnnotationTrackingTest, ParameterCodesTakeValuesInRange) {
  struct Case {
    const char* text;
    int param;
    int32_t expected;
  } cases[] = {
      {"`da1", ParamDa, 1},  {"`da2", ParamDa, 0},     {"`ts3", ParamTs, 3},
      {"`ts4", ParamTs, 1},  {"`ts-1", ParamTs, 1},    {"`ty1", ParamTy, 1},
      {"`pp1", ParamPp, 1},  {"`ts 2", ParamTs, 2},    {"`ts0x2", ParamTs, 2},
      {"`ts02", ParamTs, 2}, {"`tsx", ParamTs, 1},     {"`ts99999999999", ParamTs, 1},
  };
  for (const Case& c : cases) {
    // Each case starts from zeroed parameters with ts 1, so a refused ts reads 1 and any other
    // refused code reads 0.
    params = ParamValues{};
    params[ParamTs] = 1;
    EXPECT_EQ(Track(c.text), c.text);
    EXPECT_EQ(params[c.param], c.expected) << c.text;
  }
}

// Shows three outcomes: refused values (vg2, vr-3) keep 40, vf150 is capped to 100, and in-range
// values such as vy0 are stored.
TEST_F(AnnotationTrackingTest, VoiceCodesAreLimitedOrRefused) {
  struct Case {
    const char* text;
    int voiceParam;
    int32_t expected;
  } cases[] = {
      {"`vg1", VoiceGender, 1}, {"`vg2", VoiceGender, 40}, {"`vh70", VoiceParamH, 70},
      {"`vf150", VoiceParamF, 100}, {"`vr-3", VoiceParamR, 40}, {"`vy0", VoiceParamY, 0},
  };
  for (const Case& c : cases) {
    // Puts the parameter back to 40 before each case so a refusal is seen as 40, not as the
    // previous case's value.
    StoreRawValue(voice, c.voiceParam, 40);
    EXPECT_EQ(Track(c.text), c.text);
    EXPECT_EQ(voice.params[c.voiceParam], c.expected) << c.text;
  }
}

// Speed 300 is capped to 250, hex 0x10 is written back as 16, and in "`vv 7x" the blank goes while
// the trailing text stays. Volume keeps the 7 from the line before through the refused "-5".
TEST_F(AnnotationTrackingTest, PitchSpeedAndVolumeNumbersAreRewrittenAsRawValues) {
  // Raw values: capped, written back in decimal.
  EXPECT_EQ(Track("say `vs300 fast"), "say `vs250 fast");
  EXPECT_EQ(voice.params[VoiceSpeed], 250);
  EXPECT_EQ(voice.physical[PhysicalSlot(VoiceSpeed)], RawToPhysical(VoiceSpeed, 250));
  EXPECT_EQ(Track("`vb0x10"), "`vb16");
  EXPECT_EQ(voice.params[VoicePitchBase], 16);
  EXPECT_EQ(Track("`vv 7x"), "`vv7x");
  // Negative numbers are left alone, in the text and in the voice.
  EXPECT_EQ(Track("`vv-5"), "`vv-5");
  EXPECT_EQ(voice.params[VoiceVolume], 7);

  // Physical units: the raw value whose conversion lies nearest.
  const int32_t raw180 = PhysicalToRaw(VoiceSpeed, 180);
  EXPECT_NE(raw180, 180);
  EXPECT_EQ(Track("`vs180 text", true), "`vs" + std::to_string(raw180) + " text");
  EXPECT_EQ(voice.params[VoiceSpeed], raw180);
  EXPECT_EQ(Track("`vv65535", true), "`vv100");
  EXPECT_EQ(Track("`vb5000", true), "`vb100");
}

// Only "`l2" (section 2.0) and "`l1.1" (section 1.1) name loaded sections. Every other language
// number leaves English in place.
TEST_F(AnnotationTrackingTest, LanguageNeedsAnAvailableBlock) {
  struct Case {
    const char* text;
    uint32_t expected;
  } cases[] = {
      {"`l2", kSpanish}, {"`l1.1", kBritish}, {"`l3", kEnglish},
      {"`l2.1", kEnglish}, {"`l8", kEnglish}, {"`l0", kEnglish},
  };
  for (const Case& c : cases) {
    // Restored before each case so every refusal is measured against English.
    params[ParamLanguage] = static_cast<int32_t>(kEnglish);
    EXPECT_EQ(Track(c.text), c.text);
    EXPECT_EQ(params[ParamLanguage], static_cast<int32_t>(c.expected)) << c.text;
  }
}

// "`v3" copies the 1.0/Voice3 entry (H 60). The language reached by "`l2" then persists into the
// next call, so the later "`v3" copies 2.0/Voice3 (H 10), and "`v9" and "`v0" leave it there.
TEST_F(AnnotationTrackingTest, StandardVoiceCopiesThePresetOfTheTrackedLanguage) {
  Track("`v3");
  EXPECT_STREQ(voice.name, "Child 1");
  EXPECT_EQ(voice.params[VoiceParamH], 60);
  // Preset 1 of Spanish is not defined: the voice stays.
  Track("`l2 `v1");
  EXPECT_EQ(voice.params[VoiceParamH], 60);
  Track("`v3 `v9 `v0");
  EXPECT_EQ(voice.params[VoiceParamH], 10);
}

// In the C++ literal, "\\\\" is an escaped backslash, so the backquote after it starts "`ty1".
// "\\`" is an escaped backquote, so "`ts3" is plain text. "`x1", "`espr1" and the lone backquotes
// change nothing.
TEST_F(AnnotationTrackingTest, EveryMirrorFollowsAndOtherTextIsLeftAlone) {
  ParamValues sentParams{};
  VoiceRecord sentVoice{};
  std::string text = "a `ts2 b `x1 `espr1`vs300\\\\`ty1 \\`ts3 ` `";
  TrackAnnotations(text, false, presets, {{&params, &voice}, {&sentParams, &sentVoice}});
  EXPECT_EQ(text, "a `ts2 b `x1 `espr1`vs250\\\\`ty1 \\`ts3 ` `");
  for (const ParamValues* p : {&params, &sentParams}) {
    EXPECT_EQ((*p)[ParamTs], 2);  // the escaped one is text
    EXPECT_EQ((*p)[ParamTy], 1);  // after an escaped backslash
  }
  EXPECT_EQ(voice.params[VoiceSpeed], 250);
  EXPECT_EQ(sentVoice.params[VoiceSpeed], 250);
}

}  // namespace
}  // namespace vox
