/*
 * Checks preset parsing and loading. Each load writes an INI text as the configuration file in a
 * temporary folder and loads it through LoadPresets. The tests cover value parsing, which sections
 * become blocks, the names and physical values of defined voices, the empty voice for unknown
 * input, and that a second load starts from an empty table.
 */
#include "speech/params/preset_table.h"

#include <gtest/gtest.h>

#include "speech/config/preset_loading.h"
#include "speech/params/language_id.h"
#include "speech/testing/test_folder.h"

namespace vox {
namespace {

// A table loaded from `ini` written as the configuration file.
void LoadFromIni(PresetTable& table, const std::string& ini) {
  TestFolder folder;
  ConfigSources sources;
  sources.voxini = folder.Write("vox.ini", ini);
  sources.current_directory = folder.Path();
  // Names a file in the folder that this helper never writes.
  sources.system_file = folder.File("none.ini");
  LoadPresets(table, sources);
}

TEST(PresetTableTest, ParsesVoiceValues) {
  struct Case {
    const char* text;
    int32_t params[kVoiceParamCount];
  };
  // The ninth number in the second case is ignored because parsing ends after eight. "x", "abc"
  // and the out-of-range 99999999999 each stop parsing, leaving later parameters 0.
  const Case cases[] = {
      {"1 2 3 4 5 6 7 8", {1, 2, 3, 4, 5, 6, 7, 8}},
      {"0 50 40 50 50 50 120 90 99", {0, 50, 40, 50, 50, 50, 120, 90}},
      {" 1\t2  3", {1, 2, 3, 0, 0, 0, 0, 0}},
      {"1 x 3 4", {1, 0, 0, 0, 0, 0, 0, 0}},
      {"4 5abc 6", {4, 5, 0, 0, 0, 0, 0, 0}},
      {"-3 +4", {-3, 4, 0, 0, 0, 0, 0, 0}},
      {"1 99999999999 3", {1, 0, 0, 0, 0, 0, 0, 0}},
      {"", {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The array is left uninitialised on purpose: the expected zeros must come from
    // ParsePresetValues.
    int32_t params[kVoiceParamCount];
    ParsePresetValues(c.text, params);
    for (int i = 0; i < kVoiceParamCount; ++i) {
      EXPECT_EQ(params[i], c.params[i]) << '"' << c.text << "\" parameter " << i;
    }
  }
}

TEST(PresetTableTest, LoadsBlocksOfLanguagesOneToSevenAndDialectsZeroToOne) {
  PresetTable table;
  // Only [2.0] and [1.1] map to blocks. [General] is not a language, and [1.2], [8.0] and [0.0]
  // fall outside dialects 0..1 or languages 1..7.
  LoadFromIni(table,
              "[General]\nVoice1=1 1 1 1 1 1 1 1\n\n"
              "[2.0]\nVoice1=0 50 50 50 50 50 50 50\nVoice8=1 40 100 40 40 40 250 100\n\n"
              "[1.1]\nPath=eng.syn\n\n"
              "[1.2]\nVoice1=1 1 1 1 1 1 1 1\n\n"
              "[8.0]\nVoice1=1 1 1 1 1 1 1 1\n\n"
              "[0.0]\nVoice1=1 1 1 1 1 1 1 1\n");

  EXPECT_TRUE(table.Available(MakeLanguageId(2, 0)));
  EXPECT_TRUE(table.Available(MakeLanguageId(1, 1)));  // a section without voices
  // 1.0 and 3.0 have no section at all, so they count as unavailable like the rejected ones.
  for (uint32_t id : {MakeLanguageId(1, 0), MakeLanguageId(1, 2), MakeLanguageId(8, 0),
                      MakeLanguageId(0, 0), MakeLanguageId(3, 0)}) {
    EXPECT_FALSE(table.Available(id)) << std::hex << id;
    EXPECT_EQ(table.Preset(id, 1).defined, 0);
  }

  const VoiceRecord& first = table.Preset(MakeLanguageId(2, 0), 1);
  EXPECT_EQ(first.defined, 1);
  EXPECT_STREQ(first.name, "Adult Male 1");
  EXPECT_EQ(first.params[VoiceSpeed], 50);
  // Voice1 of [2.0] has raw 50 for pitch, speed and volume, which convert to 78, 176 and 255.
  EXPECT_EQ(first.physical[0], 78);   // pitch of r 50
  EXPECT_EQ(first.physical[1], 176);  // speed of r 50
  EXPECT_EQ(first.physical[2], 255);  // volume of r 50

  const VoiceRecord& last = table.Preset(MakeLanguageId(2, 0), 8);
  EXPECT_STREQ(last.name, "Elderly Male 1");
  // Voice8 has raw speed 250, the top of the speed range, which converts to 1297.
  EXPECT_EQ(last.physical[1], 1297);

  // Only presets with a configuration value are defined, and they carry no name.
  const VoiceRecord& missing = table.Preset(MakeLanguageId(2, 0), 2);
  EXPECT_EQ(missing.defined, 0);
  EXPECT_STREQ(missing.name, "");
  // Voice numbers 0 and 9 fall outside 1..8 and give the empty voice.
  EXPECT_EQ(table.Preset(MakeLanguageId(2, 0), 0).defined, 0);
  EXPECT_EQ(table.Preset(MakeLanguageId(2, 0), 9).defined, 0);
}

TEST(PresetTableTest, LoadingAgainStartsFromAnEmptyTable) {
  PresetTable table;
  LoadFromIni(table, "[3.0]\nVoice2=0 1 2 3 4 5 6 7\n");
  ASSERT_EQ(table.Preset(MakeLanguageId(3, 0), 2).defined, 1);
  // The second configuration has no [3.0], so the earlier block must be gone.
  LoadFromIni(table, "[4.0]\nPath=deu.syn\n");
  EXPECT_FALSE(table.Available(MakeLanguageId(3, 0)));
  EXPECT_EQ(table.Preset(MakeLanguageId(3, 0), 2).defined, 0);
}

TEST(PresetTableTest, PresetNames) {
  const char* names[] = {"Adult Male 1",   "Adult Female 1", "Child 1",
                         "Adult Male 2",   "Adult Male 3",   "Adult Female 2",
                         "Elderly Female 1", "Elderly Male 1"};
  for (int n = 1; n <= kPresetCount; ++n) EXPECT_EQ(PresetName(n), names[n - 1]);
  EXPECT_EQ(PresetName(0), "");
  EXPECT_EQ(PresetName(9), "");
}

}  // namespace
}  // namespace vox
