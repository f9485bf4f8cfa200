// The parameter and voice exports on an instance: what the client sees, what
// is refused, and the trace lines each call leaves.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "speech/instance/instance.h"
#include "speech/params/language_id.h"
#include "speech/testing/trace_capture.h"

namespace vox {
namespace {

// An instance as voxNew leaves it on a synthesizer speaking 2.0 (Spanish),
// with presets of 2.0 (Voice2 missing) and 5.0 (Italian).
class ParamExportsTest : public testing::Test {
 protected:
  // presets is declared before instance, so the table is already built when the instance is
  // constructed from it. The body then fills the table from a vox.ini written into the test
  // folder.
  ParamExportsTest() : instance(presets) {
    ConfigSources sources;
    sources.voxini = folder.Write("vox.ini",
                                  "[2.0]\n"
                                  "Voice1=0 50 50 50 0 50 50 50\n"
                                  "Voice3=1 5 95 70 0 60 55 50\n"
                                  "\n"
                                  "[5.0]\n"
                                  "Voice1=0 40 40 40 0 40 40 40\n");
    // The current directory is the test folder, and the system file is a path in that folder which
    // nothing writes.
    sources.current_directory = folder.Path();
    sources.system_file = folder.File("none.ini");
    LoadPresets(presets, sources);
    // A language id holds the major number above bit 16, so 2.0 is 2 << 16 = 131072. Later,
    // voxSetParam returns this value as the previous language.
    instance.mirror.SetStoredParam(ParamLanguage, static_cast<int32_t>(MakeLanguageId(2, 0)));
    instance.mirror.SetStoredParam(ParamDa, 1);  // the engine's da 1, seen as 0
    instance.mirror.FinishEnvironmentReset();
    // Voice 0 starts with the same eight values as the 2.0 Voice1 preset, and the user voices are
    // refilled after it.
    const int32_t voice[kVoiceParamCount] = {0, 50, 50, 50, 0, 50, 50, 50};
    instance.mirror.AdoptActiveVoice(voice);
    instance.mirror.RefillUserVoices();
  }

  // Formats the instance address with %p, the same conversion the trace formats use, so the
  // expected lines match the logged ones.
  std::string Handle() {
    char text[32];
    std::snprintf(text, sizeof text, "%p", static_cast<void*>(&instance));
    return text;
  }
  // Expects the lookup to succeed and prints the voice number if it does not, then returns the
  // name. The buffer starts empty.
  std::string Name(int voice) {
    char name[kVoiceNameSize] = "";
    EXPECT_EQ(voxGetVoiceName(&instance, voice, name), 1) << voice;
    return name;
  }

  TestFolder folder;
  PresetTable presets;
  VoxInstance instance;
};

// The stored da of 1 reads as 0. Setting 1 returns that 0 and then reads back as 1, while the
// stored value becomes 0. The trace shows ParamDa as param=3.
TEST_F(ParamExportsTest, DaIsReportedAsSetAndSentInverted) {
  TraceCapture trace(folder);
  EXPECT_EQ(voxGetParam(&instance, ParamDa), 0);
  EXPECT_EQ(voxSetParam(&instance, ParamDa, 1), 0);
  EXPECT_EQ(voxGetParam(&instance, ParamDa), 1);
  EXPECT_EQ(instance.mirror.Params()[ParamDa], 0);
  EXPECT_TRUE(HasInOrder(trace.Messages(),
                         {"voxGetParam: hVOX=" + Handle() + ", param=3",
                          "RETURN voxGetParam: retval=0",
                          "voxSetParam: hVOX=" + Handle() + ", param=3, value=1",
                          "RETURN voxSetParam: retval=0"}));
}

TEST_F(ParamExportsTest, LanguageMustHaveItsPresetBlock) {
  // 65538 is 1 << 16 plus 2, which is version 1.2, and it has no block either. 5.0 is accepted and
  // returns the previous 2.0.
  EXPECT_EQ(voxSetParam(&instance, ParamLanguage, 65538), -1);  // 1.2
  EXPECT_EQ(voxSetParam(&instance, ParamLanguage, 65536), -1);  // 1.0: no block here
  EXPECT_EQ(voxSetParam(&instance, ParamLanguage, 5 << 16), 2 << 16);
  // Presets follow the language at once; the user voices keep theirs.
  EXPECT_EQ(voxGetVoiceParam(&instance, 1, VoiceParamH), 40);
  EXPECT_EQ(voxGetVoiceParam(&instance, 9, VoiceParamH), 50);
  // Parameter 12 and a ts of 4 are both refused with -1.
  EXPECT_EQ(voxGetParam(&instance, 12), -1);
  EXPECT_EQ(voxSetParam(&instance, ParamTs, 4), -1);
}

// Turning physical units on returns the old 0. A speed of 180 returns 176, which is rate 50 in
// those units, and reads back exactly as 180 even though the voice stores 52. A speed of 1298 is
// refused. Turning the units off returns 1 and shows the stored 52.
TEST_F(ParamExportsTest, PhysicalSpeedIsKeptExactly) {
  ASSERT_EQ(voxSetParam(&instance, ParamPhysicalUnits, 1), 0);
  EXPECT_EQ(voxSetVoiceParam(&instance, 0, VoiceSpeed, 180), 176);  // r 50
  EXPECT_EQ(voxGetVoiceParam(&instance, 0, VoiceSpeed), 180);
  EXPECT_EQ(instance.mirror.ActiveVoice().params[VoiceSpeed], 52);
  EXPECT_EQ(voxSetVoiceParam(&instance, 0, VoiceSpeed, 1298), -1);
  ASSERT_EQ(voxSetParam(&instance, ParamPhysicalUnits, 0), 1);
  EXPECT_EQ(voxGetVoiceParam(&instance, 0, VoiceSpeed), 52);
}

// Voice 3 refuses a parameter change, and parameter 8, one past the eight voice parameters, is
// refused. Copying into 9 and copying from 3 both succeed, and the second gives voice 0 the name
// Child 1.
TEST_F(ParamExportsTest, VoiceRefusals) {
  TraceCapture trace(folder);
  EXPECT_EQ(voxSetVoiceParam(&instance, 3, VoiceParamH, 10), -1);
  EXPECT_EQ(voxGetVoiceParam(&instance, 0, 8), -1);
  EXPECT_EQ(voxCopyVoice(&instance, 2, 0), 0);  // preset 2 has no value
  EXPECT_EQ(voxCopyVoice(&instance, 0, 9), 1);
  EXPECT_EQ(voxCopyVoice(&instance, 3, 0), 1);
  EXPECT_EQ(Name(0), "Child 1");
  EXPECT_TRUE(HasInOrder(
      trace.Messages(),
      {"voxSetVoiceParam: hVOX=" + Handle() + ", voice=3, param=1, value=10",
       "RETURN voxSetVoiceParam: retval=-1",
       "voxGetVoiceParam: hVOX=" + Handle() + ", voice=0, param=8",
       "RETURN voxGetVoiceParam: retval=-1",
       "voxCopyVoice: hVOX=" + Handle() + ", voiceFrom=2, voiceTo=0",
       "RETURN voxCopyVoice: retval=0",
       "voxCopyVoice: hVOX=" + Handle() + ", voiceFrom=0, voiceTo=9",
       "RETURN voxCopyVoice: retval=1"}));
  EXPECT_EQ(instance.status, 0);  // refusals record nothing
}

// A 40-character name is kept as its first 30 characters. Voice 17 fails, leaves the caller's
// buffer as it was and records nothing. A null buffer fails and records 128 in both lastError and
// status.
TEST_F(ParamExportsTest, VoiceNames) {
  EXPECT_EQ(Name(0), "Adult Male 1");
  EXPECT_EQ(Name(9), "User-Defined");
  EXPECT_EQ(Name(3), "Child 1");
  const std::string forty(40, 'a');
  EXPECT_EQ(voxSetVoiceName(&instance, 9, forty.c_str()), 1);
  EXPECT_EQ(Name(9), std::string(30, 'a'));
  char name[kVoiceNameSize] = "keep";
  EXPECT_EQ(voxGetVoiceName(&instance, 17, name), 0);
  EXPECT_STREQ(name, "keep");
  EXPECT_EQ(instance.status, 0);
  EXPECT_EQ(voxGetVoiceName(&instance, 0, nullptr), 0);
  EXPECT_EQ(instance.lastError, 128);
  EXPECT_EQ(instance.status, 128);
}

// On a null handle the int exports return -1 and the VoxBool ones return 0. Only the first entry
// line is checked, showing a null %p as (nil), followed by each export's error line in call order.
TEST(ParamExportsNullTest, NullHandleFailsAndSaysSo) {
  TestFolder folder;
  TraceCapture trace(folder);
  char name[kVoiceNameSize];
  EXPECT_EQ(voxGetParam(nullptr, 0), -1);
  EXPECT_EQ(voxSetParam(nullptr, 0, 1), -1);
  EXPECT_EQ(voxCopyVoice(nullptr, 0, 9), 0);
  EXPECT_EQ(voxGetVoiceName(nullptr, 0, name), 0);
  EXPECT_EQ(voxSetVoiceName(nullptr, 9, "x"), 0);
  EXPECT_EQ(voxGetVoiceParam(nullptr, 0, 0), -1);
  EXPECT_EQ(voxSetVoiceParam(nullptr, 0, 0, 1), -1);
  EXPECT_TRUE(HasInOrder(trace.Messages(),
                         {"voxGetParam: hVOX=(nil), param=0",
                          "RETURN ERROR voxGetParam: NULL voxHandle",
                          "RETURN ERROR voxSetParam: NULL voxHandle",
                          "RETURN ERROR voxCopyVoice: NULL voxHandle",
                          "RETURN ERROR voxGetVoiceName: NULL voxHandle",
                          "RETURN ERROR voxSetVoiceName: NULL voxHandle",
                          "RETURN ERROR voxGetVoiceParam: NULL voxHandle",
                          "RETURN ERROR voxSetVoiceParam: NULL voxHandle"}));
}

}  // namespace
}  // namespace vox
