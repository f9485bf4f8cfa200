// Handing changed parameters to a synthesizer on the test engine module.
#include "speech/instance/send_parameters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "speech/common/synth_result.h"
#include "speech/params/language_id.h"
#include "speech/synth/synth_operations.h"
#include "speech/testing/synth_test_support.h"
#include "speech/testing/trace_capture.h"

namespace vox {
namespace {

const int kSpanish = static_cast<int>(MakeLanguageId(2, 0));

// Each section gives a module path and one voice line, and the blank line ends it.
std::string Section(const char* name, const std::string& module) {
  return std::string("[") + name + "]\nPath=" + module + "\nVoice1=0 50 50 50 0 50 50 50\n\n";
}

// The voxSetParam2 lines of a trace, as "type item value".
std::vector<std::string> SentItems(const std::vector<std::string>& messages) {
  std::vector<std::string> items;
  for (const std::string& line : messages) {
    int type = 0, item = 0, value = 0;
    // Lines that do not yield all three numbers are skipped; %*s passes over the handle without
    // storing it.
    if (std::sscanf(line.c_str(), "voxSetParam2: hVOX=%*s type=%d, item=%d, value=%d", &type,
                    &item, &value) == 3) {
      items.push_back(std::to_string(type) + " " + std::to_string(item) + " " +
                      std::to_string(value));
    }
  }
  return items;
}

class SendParametersTest : public testing::Test {
 protected:
  void SetUp() override {
    // Languages 1.0 and 2.0 load the test engine, while 3.0 names a file in the test folder that
    // this fixture does not write, so its presets exist but its module cannot load.
    variable_.emplace("VOXINI", folder_.Write("vox.ini",
                                              Section("1.0", ModuleFile("test_engine.syn")) +
                                                  Section("2.0", ModuleFile("test_engine.syn")) +
                                                  Section("3.0", folder_.File("none.syn"))));
    // Presets are loaded after VOXINI is set so that they read the file written above.
    LoadProcessPresets();
    handle_ = voxNew();
    ASSERT_NE(handle_, nullptr);
  }
  void TearDown() override { voxDelete(handle_); }

  int32_t EngineItem(int item) {
    int32_t value = -1;
    // Items below 5 and item 13 are read as type 0, the rest as type 1, matching IsReadableItem.
    EXPECT_EQ(voxGetParam2(handle_->synthesizer, item < 5 || item == 13 ? 0 : 1, item, &value), 0);
    return value;
  }

  TestFolder folder_;
  std::optional<ScopedVariable> variable_;
  VoxHandle handle_ = nullptr;
};

TEST_F(SendParametersTest, OnlyChangesGoOverInTheirOrder) {
  const int32_t speed = voxGetVoiceParam(handle_, 0, VoiceSpeed);
  ASSERT_NE(voxSetParam(handle_, ParamTy, 0), -1);
  ASSERT_NE(voxSetParam(handle_, ParamLanguage, kSpanish), -1);
  ASSERT_NE(voxSetParam(handle_, ParamTs, 2), -1);
  ASSERT_NE(voxSetParam(handle_, ParamDa, 1), -1);  // stored and sent as 0
  ASSERT_NE(voxSetParam(handle_, ParamSpare4, 9), -1);  // never sent
  ASSERT_NE(voxSetVoiceParam(handle_, 0, VoiceSpeed, speed + 7), -1);

  // The capture starts after the setters, so only the two sends below are traced.
  TraceCapture trace(folder_);
  ASSERT_EQ(SendParameters(*handle_), 0);
  ASSERT_EQ(SendParameters(*handle_), 0);  // nothing left to send
  // Items 13 and 4 are absent because their parameters did not change, and the voice speed goes as
  // voice item 11.
  const std::vector<std::string> expected = {
      "0 0 2", "0 3 0", "0 2 " + std::to_string(kSpanish), "0 1 0",
      "1 11 " + std::to_string(speed + 7)};
  EXPECT_EQ(SentItems(trace.Messages()), expected);
  // ParamSpare4 is not in the sent list, so its mirror stays 0; patching it in must make the
  // mirror equal the current parameters.
  ParamValues sent = handle_->mirror.SentParams();
  EXPECT_EQ(sent[ParamSpare4], 0);
  sent[ParamSpare4] = 9;
  EXPECT_EQ(sent, handle_->mirror.Params());

  // The engine adopts them in the text stream, in order.
  ASSERT_EQ(voxSynthesize2(handle_->synthesizer), 0);
  ASSERT_EQ(voxSynchronize2(handle_->synthesizer), kStateFinished);
  EXPECT_EQ(EngineItem(0), 2);
  EXPECT_EQ(EngineItem(3), 0);
  EXPECT_EQ(EngineItem(2), kSpanish);
  EXPECT_EQ(EngineItem(11), speed + 7);
}

TEST_F(SendParametersTest, ResendAllSendsEverythingOnce) {
  handle_->resendAll = true;
  TraceCapture trace(folder_);
  ASSERT_EQ(SendParameters(*handle_), 0);
  EXPECT_FALSE(handle_->resendAll);
  ASSERT_EQ(SendParameters(*handle_), 0);
  const std::vector<std::string> items = SentItems(trace.Messages());
  // Six environment items and eight voice items; the sample rate is resent through the output
  // format rather than voxSetParam2, and the second call adds nothing.
  ASSERT_EQ(items.size(), 14u);
  const char* order[] = {"0 0 ", "0 3 ", "0 13 ", "0 4 ", "0 2 ", "0 1 ", "1 5 ",
                         "1 6 ", "1 7 ",  "1 8 ", "1 9 ", "1 10 ", "1 11 ", "1 12 "};
  // rfind at position 0 can only match at the start, so 0 means the line begins with the expected
  // type and item.
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].rfind(order[i], 0), 0u) << i;
}

TEST_F(SendParametersTest, FirstFailureStopsAndLeavesTheRestUnsent) {
  // 3.0 has presets but its module cannot be loaded.
  ASSERT_NE(voxSetParam(handle_, ParamLanguage, static_cast<int>(MakeLanguageId(3, 0))), -1);
  ASSERT_NE(voxSetParam(handle_, ParamTy, 0), -1);
  ASSERT_NE(voxSetParam(handle_, ParamTs, 3), -1);
  // Ts goes first and is accepted, then the language fails with no module, so Ty, which comes
  // after it, is never sent.
  EXPECT_EQ(SendParameters(*handle_), kSynthNoModule);
  const ParamValues& sent = handle_->mirror.SentParams();
  EXPECT_EQ(sent[ParamTs], 3);
  // The language mirror keeps 1.0, its value before the failed send.
  EXPECT_EQ(sent[ParamLanguage], static_cast<int>(MakeLanguageId(1, 0)));
  EXPECT_EQ(sent[ParamTy], 1);
}

TEST_F(SendParametersTest, SampleRateSetsTheOutputUpAgain) {
  ASSERT_EQ(voxSetParam(handle_, ParamSampleRate, 0), 1);
  TraceCapture trace(folder_);
  ASSERT_EQ(SendParameters(*handle_), 0);
  // The new rate reaches the audio output as a new audio format, and no environment or voice item
  // is set.
  EXPECT_EQ(handle_->mirror.SentParams()[ParamSampleRate], 0);
  EXPECT_TRUE(HasInOrder(trace.Messages(), {"voxNewAudioFormat2: hVOX=*",
                                            "RETURN voxNewAudioFormat2: retval=0"}));
  EXPECT_TRUE(SentItems(trace.Messages()).empty());
}

}  // namespace
}  // namespace vox
