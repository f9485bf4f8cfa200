/*
 * Tests preset loading from a folder's vox.ini, with no configuration at all, from the
 * configuration installed in the source tree, and through the library's load into the process's
 * own table.
 */
#include "speech/config/preset_loading.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "speech/config/config_test_sources.h"
#include "speech/config/library_lifecycle.h"
#include "speech/params/language_id.h"
#include "speech/testing/test_folder.h"

namespace vox {
namespace {

TEST(PresetLoadingTest, ReadsThePresetsOfVoxIni) {
  TestFolder folder;
  folder.Write("vox.ini",
               "[2.0]\nPath=esp.syn\nVoice1=0 50 50 50 50 50 50 50\n"
               "Voice3=1 60 80 50 50 50 70 90\n\n"
               "[1.1]\nPath=eng.syn\nVoice2=1 1 1 1 1 1 1 1\n\n"
               "[9.0]\nPath=xx.syn\nVoice1=1 1 1 1 1 1 1 1\n");
  PresetTable table;
  LoadPresets(table, InFolder(folder));

  EXPECT_TRUE(table.Available(MakeLanguageId(2, 0)));
  EXPECT_TRUE(table.Available(MakeLanguageId(1, 1)));
  EXPECT_FALSE(table.Available(MakeLanguageId(1, 0)));
  EXPECT_FALSE(table.Available(MakeLanguageId(9, 0)));
  const VoiceRecord& child = table.Preset(MakeLanguageId(2, 0), 3);
  EXPECT_STREQ(child.name, "Child 1");
  EXPECT_EQ(child.params[VoiceVolume], 90);
  EXPECT_EQ(child.physical[1], 237);  // speed of r 70
  // [2.0] has no Voice2 line, so that preset stays undefined, while [1.1] defines it.
  EXPECT_EQ(table.Preset(MakeLanguageId(2, 0), 2).defined, 0);
  EXPECT_EQ(table.Preset(MakeLanguageId(1, 1), 2).defined, 1);
}

TEST(PresetLoadingTest, NoConfigurationLeavesNoLanguageAvailable) {
  TestFolder folder;
  PresetTable table;
  LoadPresets(table, InFolder(folder));
  // Languages 1 to 7 with sublanguage 0 all have no presets when the folder has no vox.ini.
  for (uint32_t language = 1; language <= 7; ++language) {
    EXPECT_FALSE(table.Available(MakeLanguageId(language, 0)));
  }
}

// The configuration installed beside the library names every language with
// all eight presets.
TEST(PresetLoadingTest, InstalledConfigurationDefinesEveryPreset) {
  TestFolder folder;
  ConfigSources sources = InFolder(folder);
  // Only the vox.ini source is overridden with the installed file; the other sources still point
  // at the empty folder.
  sources.voxini = std::string(ORB_SOURCE_DIR) + "/speech/config/vox.ini";
  PresetTable table;
  LoadPresets(table, sources);
  for (uint32_t id : {MakeLanguageId(1, 0), MakeLanguageId(1, 1), MakeLanguageId(2, 0),
                      MakeLanguageId(3, 0), MakeLanguageId(4, 0), MakeLanguageId(5, 0),
                      MakeLanguageId(7, 0)}) {
    ASSERT_TRUE(table.Available(id)) << std::hex << id;
    for (int n = 1; n <= kPresetCount; ++n) {
      EXPECT_EQ(table.Preset(id, n).defined, 1) << std::hex << id << " voice " << n;
    }
  }
}

// Loading the library reads the presets of the configuration it finds.
TEST(PresetLoadingTest, LibraryLoadFillsTheProcessPresets) {
  TestFolder folder;
  std::string ini = folder.Write("vox.ini", "[4.0]\nPath=deu.syn\nVoice6=1 2 3 4 5 6 7 8\n");
  ASSERT_EQ(setenv(kConfigPathVariable, ini.c_str(), 1), 0);
  // There is no vox.dbg here, so logging stays off, and the presets come from the file that the
  // variable names.
  LibraryLoaded(nullptr);
  LibraryUnloading();
  unsetenv(kConfigPathVariable);
  // These checks run after unloading: the process presets keep their contents, since
  // LibraryUnloading only traces and closes the log.
  EXPECT_TRUE(ProcessPresets().Available(MakeLanguageId(4, 0)));
  EXPECT_EQ(ProcessPresets().Preset(MakeLanguageId(4, 0), 6).params[VoiceVolume], 8);
  // The file has only a [4.0] section, so language 1 stays unavailable.
  EXPECT_FALSE(ProcessPresets().Available(MakeLanguageId(1, 0)));
}

}  // namespace
}  // namespace vox
