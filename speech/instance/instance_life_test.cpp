// Instances on the test engine module: what voxNew builds, what voxReset
// restores, how voxNew fails, and several instances side by side.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "speech/instance/instance.h"
#include "speech/params/language_id.h"
#include "speech/synth/synth_operations.h"
#include "speech/testing/synth_test_support.h"
#include "speech/testing/trace_capture.h"

namespace vox {
namespace {

// One INI section holding a module path, the given Voice1 and a fixed Voice3, followed by a blank
// line so the sections can be joined one after another.
std::string Section(const char* name, const std::string& module, const char* voice1) {
  return std::string("[") + name + "]\nPath=" + module + "\nVoice1=" + voice1 +
         "\nVoice3=1 5 95 70 0 60 55 50\n\n";
}

// Both languages use the same module but different Voice1 values (H 50 against 20), so a copied
// voice shows which language's preset it came from.
const std::string kTwoLanguages =
    Section("1.0", ModuleFile("test_engine.syn"), "0 50 50 50 0 50 50 50") +
    Section("2.0", ModuleFile("test_engine.syn"), "0 20 30 40 0 60 70 80");

// Formats the pointer as "%p" does, so it matches the "hVOX=" values in the trace.
std::string HandleText(const void* handle) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", handle);
  return text;
}

// Seeded with "?" so that a failed read shows as a wrong name as well as a failed expectation.
std::string VoiceName(VoxHandle handle, int voice) {
  char name[kVoiceNameSize] = "?";
  EXPECT_EQ(voxGetVoiceName(handle, voice, name), 1);
  return name;
}

// Accepts every notification.
int Callback(VoxHandle, int, intptr_t, void*) { return DataProcessed; }

// A configuration (and the presets it gives) in the test's own folder.
class InstanceLifeTest : public testing::Test {
 protected:
  // Writes the INI into the test folder, points VOXINI at it for the life of the fixture, and
  // reloads the process-wide presets so voxNew sees them. A second call replaces the variable.
  void Configure(const std::string& ini) {
    variable_.emplace("VOXINI", folder_.Write("vox.ini", ini));
    LoadProcessPresets();
  }

  TestFolder folder_;
  std::optional<ScopedVariable> variable_;
};

TEST_F(InstanceLifeTest, NewInstanceReadsItsStateFromTheSynthesizer) {
  Configure(kTwoLanguages);
  // No sound card: the device is opened only when text is handed over.
  ScopedVariable device("VOX_ALSA_DEVICE", "no_such_alsa_device");
  TraceCapture trace(folder_);
  VoxHandle handle = voxNew();
  ASSERT_NE(handle, nullptr);

  // A new instance has no status bits set.
  EXPECT_EQ(voxProgStatus(handle), 0);
  for (int param : {ParamSynthMode, ParamAnnotationsInText, ParamPhysicalUnits})
    EXPECT_EQ(voxGetParam(handle, param), 0) << param;
  EXPECT_EQ(voxGetParam(handle, ParamSampleRate), 1);
  EXPECT_EQ(voxGetParam(handle, ParamLanguage), static_cast<int>(MakeLanguageId(1, 0)));
  // The engine adopted da 1 from its attach annotation: the client reads 0.
  EXPECT_EQ(voxGetParam(handle, ParamDa), 0);
  EXPECT_EQ(handle->mirror.Params()[ParamDa], 1);
  EXPECT_EQ(voxGetParam(handle, ParamTy), 1);
  EXPECT_EQ(voxGetParam(handle, ParamPp), 1);
  // After voxNew nothing is left to send: the sent mirror equals the current one.
  EXPECT_EQ(handle->mirror.SentParams(), handle->mirror.Params());
  // Voice 0 of the mirror must equal each voice item the synthesizer reports, read here directly
  // with type 1.
  for (int param = 0; param < kVoiceParamCount; ++param) {
    int32_t item = -1;
    ASSERT_EQ(voxGetParam2(handle->synthesizer, 1, kFirstVoiceItem + param, &item), 0);
    EXPECT_EQ(voxGetVoiceParam(handle, 0, param), item) << param;
  }
  EXPECT_EQ(VoiceName(handle, 0), "Adult Male 1");
  EXPECT_EQ(VoiceName(handle, 9), "User-Defined");
  EXPECT_EQ(VoiceName(handle, 11), "User-Defined");
  EXPECT_EQ(voxGetVoiceParam(handle, 11, VoicePitchBase), 95);  // preset 3
  // "-1" is the default device, as the trace's voxSetOutputDevice call shows.
  EXPECT_EQ(handle->outputTarget, "-1");
  EXPECT_EQ(handle->outputMode, kOutputAudio);
  EXPECT_EQ(handle->callback, nullptr);
  EXPECT_EQ(handle->window.clientThread, std::this_thread::get_id());

  const std::string h = HandleText(handle);
  EXPECT_EQ(voxDelete(handle), nullptr);
  EXPECT_TRUE(HasInOrder(trace.Messages(),
                         {"voxNew", "voxNew2: pSynth=*", "RETURN voxNew2: retval=0",
                          "voxRegisterCallback2: hVOX=*",
                          "voxSetOutputDevice: hVOX=" + h + ", deviceNum=-1",
                          "RETURN voxSetOutputDevice", "RETURN voxNew: retval=" + h,
                          "voxDelete: hVOX=" + h, "RETURN voxDelete"}));
}

TEST_F(InstanceLifeTest, ResetRestoresTheNewStateAndKeepsTheCallback) {
  Configure(kTwoLanguages);
  VoxHandle handle = voxNew();
  ASSERT_NE(handle, nullptr);
  int data = 0;
  voxRegisterCallback(handle, &Callback, &data);
  const ParamValues fresh = handle->mirror.Params();
  const int32_t speed = voxGetVoiceParam(handle, 0, VoiceSpeed);
  // Changes several kinds of state (a parameter, the language, a voice value, a user voice name, a
  // recorded error and resendAll) so that the reset must undo each one. voxSetParam answers the
  // previous value.
  ASSERT_EQ(voxSetParam(handle, ParamSynthMode, 1), 0);
  ASSERT_EQ(voxSetParam(handle, ParamLanguage, static_cast<int>(MakeLanguageId(2, 0))),
            static_cast<int>(MakeLanguageId(1, 0)));
  ASSERT_NE(voxSetVoiceParam(handle, 0, VoiceSpeed, speed + 10), -1);
  ASSERT_EQ(voxSetVoiceName(handle, 9, "Mine"), 1);
  ASSERT_EQ(voxGetVoiceName(handle, 0, nullptr), 0);  // records 128
  handle->resendAll = true;

  TraceCapture trace(folder_);
  // After the reset, the parameters and voices are back to the state voxNew gave, the status is
  // cleared, and the callback and its data stay.
  EXPECT_EQ(voxReset(handle), 1);
  EXPECT_EQ(handle->mirror.Params(), fresh);
  EXPECT_EQ(voxGetVoiceParam(handle, 0, VoiceSpeed), speed);
  EXPECT_EQ(VoiceName(handle, 9), "User-Defined");
  EXPECT_EQ(voxGetVoiceParam(handle, 9, VoiceParamH), 50);  // preset 1 of 1.0 again
  EXPECT_FALSE(handle->resendAll);
  EXPECT_EQ(voxProgStatus(handle), 0);
  EXPECT_EQ(handle->callback, &Callback);
  EXPECT_EQ(handle->callbackData, &data);
  EXPECT_EQ(voxDelete(handle), nullptr);
  EXPECT_TRUE(HasInOrder(trace.Messages(), {"voxReset: hVOX=*", "voxReset2: hVOX=*",
                                            "voxSetOutputDevice: hVOX=*", "RETURN voxReset"}));
}

TEST_F(InstanceLifeTest, NewFailsWhenTheDefaultLanguageHasNoModule) {
  // The default language 1.0 points at a missing module. Even though 2.0 has a usable one, voxNew2
  // fails with -14 and voxNew answers null.
  Configure(Section("1.0", folder_.File("missing.syn"), "0 50 50 50 0 50 50 50") +
            Section("2.0", ModuleFile("test_engine.syn"), "0 50 50 50 0 50 50 50"));
  TraceCapture trace(folder_);
  EXPECT_EQ(voxNew(), nullptr);
  EXPECT_TRUE(HasInOrder(trace.Messages(), {"voxNew", "RETURN ERROR voxNew2: retval=-14",
                                            "RETURN ERROR voxNew: failed"}));
}

// Each instance keeps its own language, parameters and voices; the engine
// module and the presets are shared.
TEST_F(InstanceLifeTest, InstancesSideBySideKeepTheirOwnState) {
  Configure(kTwoLanguages);
  VoxHandle first = voxNew();
  VoxHandle second = voxNew();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Each instance gets its own synthesizer. The changes that follow, made on one instance, must
  // not show up on the other.
  ASSERT_NE(first->synthesizer, second->synthesizer);
  ASSERT_EQ(voxSetParam(second, ParamLanguage, static_cast<int>(MakeLanguageId(2, 0))),
            static_cast<int>(MakeLanguageId(1, 0)));
  ASSERT_EQ(voxSetParam(second, ParamTs, 3), 0);
  // The copy into voice 0 picks up Spanish preset 1 (H 20), because the language was switched just
  // before.
  ASSERT_EQ(voxCopyVoice(second, 1, 0), 1);
  ASSERT_EQ(voxSetVoiceName(first, 9, "First"), 1);
  voxRegisterCallback(second, &Callback, nullptr);
  EXPECT_EQ(voxGetParam(first, ParamLanguage), static_cast<int>(MakeLanguageId(1, 0)));
  EXPECT_EQ(voxGetParam(first, ParamTs), 0);
  EXPECT_EQ(voxGetVoiceParam(second, 0, VoiceParamH), 20);  // preset 1 of 2.0
  EXPECT_EQ(voxGetVoiceParam(first, 1, VoiceParamH), 50);   // preset 1 of 1.0
  EXPECT_EQ(VoiceName(second, 9), "User-Defined");
  EXPECT_EQ(first->callback, nullptr);
  EXPECT_EQ(voxDelete(first), nullptr);
  // The survivor still works after the other is gone.
  EXPECT_EQ(voxReset(second), 1);
  EXPECT_EQ(voxDelete(second), nullptr);
}

// voxSpeakText needs no instance and waits for the end of the speech; a
// device that cannot be opened makes it fail cleanly.
TEST_F(InstanceLifeTest, SpeakTextOnAPrivateSynthesizer) {
  // The "null" device lets speech succeed. The unknown device and null text both fail, and the
  // trace shows that only the first call synchronizes.
  Configure(kTwoLanguages);
  TraceCapture trace(folder_);
  {
    ScopedVariable device("VOX_ALSA_DEVICE", "null");
    EXPECT_EQ(voxSpeakText("abc", 0), 1);
    EXPECT_EQ(voxSpeakText("`l2 abc", 1), 1);
  }
  {
    ScopedVariable device("VOX_ALSA_DEVICE", "no_such_alsa_device");
    EXPECT_EQ(voxSpeakText("abc", 0), 0);
  }
  EXPECT_EQ(voxSpeakText(nullptr, 0), 0);
  EXPECT_TRUE(HasInOrder(trace.Messages(),
                         {"voxSpeakText: text=*", "voxSynchronize2: hVOX=*",
                          "RETURN voxSpeakText: retval=1", "voxSpeakText: text=*",
                          "RETURN voxSpeakText: retval=1", "voxSpeakText: text=*",
                          "RETURN ERROR voxSpeakText: voxSpeakText2 failed", "voxSpeakText: text=*",
                          "RETURN ERROR voxSpeakText: voxSpeakText2 failed"}));
}

TEST_F(InstanceLifeTest, TestPhraseSpeaksWithPresetOneAndDoesNotWait) {
  Configure(kTwoLanguages);
  VoxHandle handle = voxNew();
  ASSERT_NE(handle, nullptr);
  // Puts preset 3 into voice 0 so the test phrase has to switch it back.
  ASSERT_EQ(voxCopyVoice(handle, 3, 0), 1);
  {
    ScopedVariable device("VOX_ALSA_DEVICE", "null");
    TraceCapture trace(folder_);
    EXPECT_EQ(voxTestPhrase(handle), 1);
    // voxTestPhrase has put voice 0 back to preset 1 (pitch base 50), following the stop, copy,
    // set and add-text steps in the trace.
    EXPECT_EQ(VoiceName(handle, 0), "Adult Male 1");
    EXPECT_EQ(voxGetVoiceParam(handle, 0, VoicePitchBase), 50);
    // The test phrase returned without waiting, so the wait happens here.
    EXPECT_EQ(voxSynchronize(handle), 1);
    EXPECT_EQ(voxProgStatus(handle), 0);
    EXPECT_TRUE(HasInOrder(trace.Messages(),
                           {"voxTestPhrase: hVOX=*", "voxStop: hVOX=*", "voxCopyVoice: hVOX=*",
                            "voxSetParam2: hVOX=*", "voxAddText2: hVOX=*size=6*",
                            "voxSynthesize2: hVOX=*", "RETURN voxTestPhrase: retval=1"}));
  }
  {
    ScopedVariable device("VOX_ALSA_DEVICE", "no_such_alsa_device");
    ASSERT_EQ(voxReset(handle), 1);  // the open device is let go
    TraceCapture trace(folder_);
    EXPECT_EQ(voxTestPhrase(handle), 0);
    // 32 is the audio-error bit, left by the device that could not be opened.
    EXPECT_EQ(voxProgStatus(handle), 32);
    EXPECT_TRUE(HasInOrder(trace.Messages(), {"RETURN ERROR voxTestPhrase: Speaking error"}));
  }
  EXPECT_EQ(voxDelete(handle), nullptr);
}

// Run under LeakSanitizer (and once under valgrind): nothing may stay behind.
TEST_F(InstanceLifeTest, NewAndDeleteInALoop) {
  Configure(kTwoLanguages);
  // Every fifth round also resets, so the resources of a reset are covered by the check for leaks
  // as well.
  for (int round = 0; round < 25; ++round) {
    VoxHandle handle = voxNew();
    ASSERT_NE(handle, nullptr) << round;
    if (round % 5 == 0) {
      ASSERT_EQ(voxReset(handle), 1);
    }
    ASSERT_EQ(voxDelete(handle), nullptr);
  }
}

}  // namespace
}  // namespace vox
