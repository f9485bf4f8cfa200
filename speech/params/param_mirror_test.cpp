/*
 * Exercises the parameter mirror against presets loaded from a small vox.ini with a 1.0 and a 2.0
 * block, resetting it before each case as a new instance would be. Covers the inverted parameter 3
 * and refusals that must leave all state untouched. Also covers presets following the language,
 * raw versus physical voice values, copying between voice slots and the limits on voice names.
 */
#include "speech/params/param_mirror.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "speech/config/preset_loading.h"
#include "speech/params/language_id.h"
#include "speech/testing/test_folder.h"

namespace vox {
namespace {

constexpr uint32_t kEnglish = MakeLanguageId(1, 0);
constexpr uint32_t kSpanish = MakeLanguageId(2, 0);

// Presets of 1.0 (Voice2 missing) and 2.0 (Voice1 only); the mirror is reset
// as a new instance would be, from a synthesizer speaking 1.0.
class ParamMirrorTest : public testing::Test {
 protected:
  ParamMirrorTest() : mirror(presets) {
    TestFolder folder;
    ConfigSources sources;
    sources.voxini = folder.Write("vox.ini",
                                  "[1.0]\n"
                                  "Voice1=0 50 50 50 50 50 50 50\n"
                                  "Voice3=1 60 80 50 50 50 70 90\n"
                                  "Voice4=0 40 30 50 50 50 100 100\n"
                                  "Voice5=0 40 30 50 50 50 100 100\n"
                                  "Voice6=1 40 60 50 50 50 100 100\n"
                                  "Voice7=1 40 60 50 50 50 40 100\n"
                                  "Voice8=0 40 20 50 50 50 40 100\n"
                                  "\n"
                                  "[2.0]\n"
                                  "Voice1=0 10 20 30 40 50 60 70\n");
    sources.current_directory = folder.Path();
    sources.system_file = folder.File("none.ini");
    LoadPresets(presets, sources);
    ResetFrom(kEnglish);
  }

  void ResetFrom(uint32_t language) {
    // Indexed by environment item number: item 0 (ParamTs) is 2, item 1 (ParamTy) 0, item 2 the
    // language, item 3 (ParamDa) 1, item 4 (ParamEngineSwitch) 0 and item 13 (ParamPp) 1. Items
    // 5..12 stay zero.
    const int32_t items[14] = {2, 0, static_cast<int32_t>(language), 1, 0, 0, 0, 0,
                               0, 0, 0, 0, 0,                        1};
    // Each item is stored as read, so ParamDa keeps the synthesizer's 1 and reads back as 0
    // through GetParam.
    for (const EnvironmentItem& e : kEnvironmentItems) mirror.SetStoredParam(e.param, items[e.item]);
    mirror.FinishEnvironmentReset();
    // Raw voice item values as the synthesizer would report them; AdoptActiveVoice derives the
    // physical values and the name.
    const int32_t voice[kVoiceParamCount] = {0, 50, 50, 50, 50, 50, 50, 50};
    mirror.AdoptActiveVoice(voice);
    mirror.RefillUserVoices();
  }

  std::string Name(int voice) {
    char buffer[kVoiceNameSize];
    int error = 0;
    EXPECT_TRUE(mirror.GetVoiceName(voice, buffer, error));
    return buffer;
  }

  PresetTable presets;
  ParamMirror mirror;
};

TEST_F(ParamMirrorTest, StateAfterReset) {
  EXPECT_EQ(mirror.GetParam(ParamTs), 2);
  EXPECT_EQ(mirror.GetParam(ParamDa), 0);  // the synthesizer holds 1
  EXPECT_EQ(mirror.GetParam(ParamSampleRate), 1);
  EXPECT_EQ(mirror.GetParam(ParamLanguage), static_cast<int32_t>(kEnglish));
  EXPECT_EQ(mirror.GetParam(ParamPp), 1);
  EXPECT_EQ(mirror.SentParams(), mirror.Params());
  EXPECT_EQ(Name(0), "Adult Male 1");
  EXPECT_EQ(std::memcmp(&mirror.SentVoice(), &mirror.ActiveVoice(), sizeof(VoiceRecord)), 0);
  EXPECT_EQ(Name(1), "Adult Male 1");
  EXPECT_EQ(Name(3), "Child 1");
  for (int voice = kFirstUserVoice; voice <= kLastVoice; ++voice) {
    EXPECT_EQ(Name(voice), "User-Defined");
  }
  EXPECT_EQ(mirror.GetVoiceParam(11, VoicePitchBase), 80);  // from preset 3
  EXPECT_EQ(mirror.GetVoiceParam(10, VoiceParamH), 0);      // preset 2 is undefined
}

TEST_F(ParamMirrorTest, DaIsStoredInvertedAndReportedAsSet) {
  EXPECT_EQ(mirror.SetParam(ParamDa, 1), 0);  // previous as GetParam reported it
  EXPECT_EQ(mirror.GetParam(ParamDa), 1);
  EXPECT_EQ(mirror.Params()[ParamDa], 0);  // what will be sent
  EXPECT_EQ(mirror.SetParam(ParamDa, 0), 1);
  EXPECT_EQ(mirror.Params()[ParamDa], 1);
}

TEST_F(ParamMirrorTest, SetParamAcceptsItsRangeOnly) {
  struct Case {
    int param;
    int32_t value;
    int32_t result;
  };
  // Each accepted case answers the value the reset left: 2 for ParamTs, 0 for the spare and
  // physical-unit parameters, and 1.0 for the language.
  const Case cases[] = {
      {ParamTs, 3, 2},
      {ParamSpare4, 100, 0},
      {ParamSpare6, 0, 0},
      {ParamPhysicalUnits, 1, 0},
      {ParamLanguage, static_cast<int32_t>(kSpanish), static_cast<int32_t>(kEnglish)},
      {-1, 0, -1},
      {12, 0, -1},
      {ParamSynthMode, 2, -1},
      {ParamTs, 4, -1},
      {ParamSpare4, 101, -1},
      {ParamTy, -1, -1},
      {ParamLanguage, 65538, -1},                           // dialect 2
      {ParamLanguage, static_cast<int32_t>(MakeLanguageId(3, 0)), -1},  // no block
      {ParamLanguage, static_cast<int32_t>(MakeLanguageId(8, 0)), -1},
      {ParamLanguage, 0, -1},
      {ParamLanguage, 0x0001FFFF, -1},  // dialect -1
      {ParamLanguage, -65536, -1},
  };
  // A reset before each case makes every refusal start from the same parameters and keeps accepted
  // values from carrying over.
  for (const Case& c : cases) {
    ResetFrom(kEnglish);
    ParamValues before = mirror.Params();
    EXPECT_EQ(mirror.SetParam(c.param, c.value), c.result) << c.param << " " << c.value;
    // A refusal must leave every stored parameter unchanged, not just the one it names.
    if (c.result == -1) {
      EXPECT_EQ(mirror.Params(), before) << c.param << " " << c.value;
    } else {
      EXPECT_EQ(mirror.GetParam(c.param), c.value);
    }
  }
  EXPECT_EQ(mirror.GetParam(-1), -1);
  EXPECT_EQ(mirror.GetParam(12), -1);
}

TEST_F(ParamMirrorTest, PresetsFollowTheLanguage) {
  ASSERT_EQ(mirror.SetParam(ParamLanguage, static_cast<int32_t>(kSpanish)),
            static_cast<int32_t>(kEnglish));
  // Presets now resolve in the 2.0 block, whose Voice1 line starts 0 10. That block has no Voice3,
  // so preset 3 reads as zeros and cannot be copied.
  EXPECT_EQ(mirror.GetVoiceParam(1, VoiceParamH), 10);
  EXPECT_EQ(mirror.GetVoiceParam(3, VoiceParamH), 0);
  EXPECT_FALSE(mirror.CopyVoice(3, 0));
  // User voices keep what they were filled with.
  EXPECT_EQ(mirror.GetVoiceParam(9, VoiceParamH), 50);
}

TEST_F(ParamMirrorTest, PhysicalUnitsStoreTheGivenValueAndTheNearestRaw) {
  ASSERT_EQ(mirror.SetParam(ParamPhysicalUnits, 1), 0);
  // 176 is the physical speed the conversion gives for the raw 50 set at the reset.
  EXPECT_EQ(mirror.GetVoiceParam(0, VoiceSpeed), 176);
  EXPECT_EQ(mirror.SetVoiceParam(0, VoiceSpeed, 180), 176);
  EXPECT_EQ(mirror.GetVoiceParam(0, VoiceSpeed), 180);
  // Setting a physical value also stores the nearest raw value, 52 for 180.
  EXPECT_EQ(mirror.ActiveVoice().params[VoiceSpeed], 52);

  // Voice 9, filled from preset 1 of 1.0, answers its physical volume 255 as the previous value.
  // 65535 lies inside the physical range.
  EXPECT_EQ(mirror.SetVoiceParam(9, VoiceVolume, 65535), 255);
  EXPECT_EQ(mirror.ActiveVoice().params[VoiceVolume], 50);  // voice 0 untouched
  EXPECT_EQ(mirror.SetVoiceParam(0, VoiceParamH, 100), 50);  // no unit: raw
  EXPECT_EQ(mirror.GetVoiceParam(0, VoiceParamH), 100);

  ASSERT_EQ(mirror.SetParam(ParamPhysicalUnits, 0), 1);
  // Back in raw units, the stored raw values show: 52 for speed, and 100 as the nearest raw for a
  // volume of 65535.
  EXPECT_EQ(mirror.GetVoiceParam(0, VoiceSpeed), 52);
  EXPECT_EQ(mirror.GetVoiceParam(9, VoiceVolume), 100);
}

TEST_F(ParamMirrorTest, RawValuesRecomputeThePhysicalValue) {
  // Units are off after the reset, so these are raw limits: speed up to 250, pitch base down to 0.
  EXPECT_EQ(mirror.SetVoiceParam(0, VoiceSpeed, 250), 50);
  EXPECT_EQ(mirror.SetVoiceParam(0, VoicePitchBase, 0), 50);
  ASSERT_EQ(mirror.SetParam(ParamPhysicalUnits, 1), 0);
  // Raw 250 converts to 1297, the top of the physical speed range, and raw pitch 0 converts to 40.
  EXPECT_EQ(mirror.GetVoiceParam(0, VoiceSpeed), 1297);
  EXPECT_EQ(mirror.GetVoiceParam(0, VoicePitchBase), 40);
}

TEST_F(ParamMirrorTest, SetVoiceParamRefusals) {
  struct Case {
    int units;
    int voice;
    int param;
    int32_t value;
  };
  // Every case is refused. Presets 1..8 and numbers outside 0..16 are not writable, and voice
  // parameters 8 and -1 do not exist. Each remaining value lies just outside its raw or physical
  // range.
  const Case cases[] = {
      {0, 1, VoiceParamH, 10},  {0, 3, VoiceParamH, 10}, {0, 8, VoiceParamH, 10},
      {0, 17, VoiceParamH, 10}, {0, -1, VoiceParamH, 10}, {0, 0, 8, 10},
      {0, 0, -1, 10},           {0, 0, VoiceGender, 2},  {0, 0, VoiceSpeed, 251},
      {0, 9, VoiceVolume, -1},  {1, 0, VoiceSpeed, 69},
      {1, 0, VoiceSpeed, 1298}, {1, 0, VoicePitchBase, 423}, {1, 0, VoiceVolume, 0},
      {1, 0, VoiceParamH, 101},
  };
  for (const Case& c : cases) {
    ResetFrom(kEnglish);
    mirror.SetParam(ParamPhysicalUnits, c.units);
    VoiceRecord before = mirror.ActiveVoice();
    EXPECT_EQ(mirror.SetVoiceParam(c.voice, c.param, c.value), -1)
        << c.units << " " << c.voice << " " << c.param << " " << c.value;
    // Checks that no refused write touched the active voice.
    EXPECT_EQ(std::memcmp(&before, &mirror.ActiveVoice(), sizeof before), 0);
  }
  EXPECT_EQ(mirror.GetVoiceParam(0, 8), -1);
  EXPECT_EQ(mirror.GetVoiceParam(17, 0), -1);
  EXPECT_EQ(mirror.GetVoiceParam(-1, 0), -1);
}

TEST_F(ParamMirrorTest, CopyVoice) {
  EXPECT_FALSE(mirror.CopyVoice(2, 0));  // preset 2 has no configuration value
  EXPECT_EQ(Name(0), "Adult Male 1");
  EXPECT_EQ(mirror.GetVoiceParam(0, VoiceGender), 0);

  ASSERT_TRUE(mirror.CopyVoice(3, 0));
  EXPECT_EQ(Name(0), "Child 1");
  EXPECT_EQ(mirror.GetVoiceParam(0, VoicePitchBase), 80);
  EXPECT_EQ(mirror.ActiveVoice().physical[1], 237);  // speed of r 70

  ASSERT_TRUE(mirror.CopyVoice(0, 9));
  EXPECT_EQ(Name(9), "Child 1");
  int error = 0;
  ASSERT_TRUE(mirror.SetVoiceName(16, "Mine", error));
  ASSERT_TRUE(mirror.CopyVoice(16, 0));
  EXPECT_EQ(Name(0), "Mine");
  // Copying the active voice onto itself succeeds as a plain self-assignment.
  EXPECT_TRUE(mirror.CopyVoice(0, 0));

  // Presets cannot be targets, and 17 or -1 names no voice on either side.
  for (auto [from, to] : {std::pair{0, 1}, {0, 8}, {0, 17}, {17, 0}, {-1, 9}, {0, -1}}) {
    EXPECT_FALSE(mirror.CopyVoice(from, to)) << from << " -> " << to;
  }
  EXPECT_EQ(Name(1), "Adult Male 1");
}

TEST_F(ParamMirrorTest, VoiceNames) {
  int error = 0;
  // Forty bytes, of which only the first 30 are kept: ten n's and twenty x's.
  const std::string forty = std::string(10, 'n') + std::string(30, 'x');
  EXPECT_TRUE(mirror.SetVoiceName(9, forty.c_str(), error));
  EXPECT_EQ(Name(9), std::string(10, 'n') + std::string(20, 'x'));
  EXPECT_TRUE(mirror.SetVoiceName(0, "", error));
  EXPECT_EQ(Name(0), "");

  // Bytes beyond the thirtieth are never read: this name is not terminated.
  char unterminated[kVoiceNameLength];
  std::memset(unterminated, 'u', sizeof unterminated);
  EXPECT_TRUE(mirror.SetVoiceName(10, unterminated, error));
  EXPECT_EQ(Name(10), std::string(30, 'u'));

  // Presets and numbers outside 0..16 cannot be named.
  EXPECT_FALSE(mirror.SetVoiceName(3, "Other", error));
  EXPECT_EQ(Name(3), "Child 1");
  EXPECT_FALSE(mirror.SetVoiceName(17, "Other", error));
  // A named voice that cannot be written, or a number that names no voice, is refused without
  // recording an error; only a null argument records one.
  EXPECT_EQ(error, 0);

  char buffer[kVoiceNameSize] = "keep";
  EXPECT_FALSE(mirror.GetVoiceName(17, buffer, error));
  // A refused read leaves the caller's buffer as it was.
  EXPECT_STREQ(buffer, "keep");
  EXPECT_EQ(error, 0);

  EXPECT_FALSE(mirror.GetVoiceName(0, nullptr, error));
  EXPECT_EQ(error, kErrorBadParameter);
  error = 0;
  EXPECT_FALSE(mirror.SetVoiceName(9, nullptr, error));
  EXPECT_EQ(error, kErrorBadParameter);
  // The refused null name leaves voice 9 with its earlier name.
  EXPECT_EQ(Name(9), std::string(10, 'n') + std::string(20, 'x'));
}

// A synthesizer may speak a language the preset table has no block for; its
// presets then read as empty, undefined voices.
TEST_F(ParamMirrorTest, LanguageOutsideThePresetTable) {
  // Language 9 lies outside 1..7. User voices keep their own name but take the zero values, so
  // with units off their raw speed reads 0.
  ResetFrom(MakeLanguageId(9, 0));
  EXPECT_EQ(mirror.GetVoiceParam(1, VoiceParamH), 0);
  EXPECT_EQ(Name(8), "");
  EXPECT_FALSE(mirror.CopyVoice(1, 0));
  EXPECT_EQ(Name(9), "User-Defined");
  EXPECT_EQ(mirror.GetVoiceParam(9, VoiceSpeed), 0);
}

}  // namespace
}  // namespace vox
