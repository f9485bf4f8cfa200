// The instance's error state: how synthesizer results become status bits and
// the last error, and what the status and error exports report.
#include "speech/instance/instance.h"

#include <gtest/gtest.h>

#include <string>

#include "speech/common/synth_result.h"

namespace vox {
namespace {

// Each row pairs a synthesizer result with the status and error code it should set. 0 means
// nothing is recorded, e.g. -14 (no module) and the non-negative results leave both fields alone.
TEST(InstanceTest, SynthesizerResultsMapToOneCodeEachAndPassUnchanged) {
  struct Case {
    int result;
    int code;  // 0: nothing recorded
  };
  const Case cases[] = {{-1, 1},   {-2, 2},   {-3, 128}, {-6, 128}, {-7, 128}, {-8, 128},
                        {-4, 32},  {-5, 32},  {-16, 32}, {-9, 256}, {-13, 512}, {-15, 16},
                        {0, 0},    {1, 0},    {4, 0},    {-10, 0},  {-11, 0},  {-12, 0},
                        {-14, 0},  {-17, 0}};
  for (const Case& c : cases) {
    VoxInstance instance(ProcessPresets());
    instance.lastError = 7;  // left alone when nothing is recorded
    // RecordResult hands back its argument unchanged, so callers can record and test a result in
    // one expression.
    EXPECT_EQ(RecordResult(instance, c.result), c.result);
    EXPECT_EQ(instance.lastError, c.code == 0 ? 7 : c.code) << c.result;
    EXPECT_EQ(instance.status, c.code) << c.result;
  }
}

TEST(InstanceTest, StatusAccumulatesLastErrorKeepsTheLatestClearEmptiesBoth) {
  VoxInstance instance(ProcessPresets());
  RecordResult(instance, kSynthEngineRefused);
  RecordResult(instance, kSynthBusy);
  // Status ORs the codes: 16 | 256 = 272. lastError keeps only the later 256.
  EXPECT_EQ(voxProgStatus(&instance), 16 | 256);
  EXPECT_EQ(instance.lastError, 256);
  voxClearErrors(&instance);
  EXPECT_EQ(voxProgStatus(&instance), 0);
  EXPECT_EQ(instance.lastError, 0);
}

TEST(InstanceTest, ErrorMessageTextsAndNullHandle) {
  char text[64];
  // With no instance, the text is the low-resources message while the status is bad-parameter: the
  // two exports pick different codes for a null handle.
  voxErrorMessage(nullptr, text);
  EXPECT_STREQ(text, "System resources are low.");
  EXPECT_EQ(voxProgStatus(nullptr), 128);
  voxClearErrors(nullptr);  // nothing to clear, nothing to crash on

  VoxInstance instance(ProcessPresets());
  voxErrorMessage(&instance, text);
  EXPECT_STREQ(text, "");
  const std::pair<int, const char*> texts[] = {
      {1, "System error."},
      {2, "System resources are low."},
      {16, "Synthesis engine error."},
      {32, "Audio device error."},
      {128, "Invalid or out of range parameter."},
      {256, "Synthesis engine is busy."},
      {512, "Audio device busy."},
      {1024, "Synthesis engine is paused."},
      {3, ""}};
  for (const auto& [code, expected] : texts) {
    instance.lastError = code;
    voxErrorMessage(&instance, text);
    EXPECT_STREQ(text, expected) << code;
  }
  voxErrorMessage(&instance, nullptr);  // no buffer: nothing written
}

TEST(InstanceTest, VersionDialogBoxAndNullHandles) {
  char version[16] = "unchanged";
  voxVersion(version);
  // The buffer's old contents are replaced completely.
  EXPECT_STREQ(version, "5.0.2.6");
  voxVersion(nullptr);
  int anything = 3;
  EXPECT_EQ(voxDialogBox(&anything, nullptr, &anything, nullptr, &anything), 1);
  EXPECT_EQ(voxDialogBox(nullptr, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(voxDelete(nullptr), nullptr);
  EXPECT_EQ(voxReset(nullptr), 0);
  EXPECT_EQ(voxTestPhrase(nullptr), 0);
  EXPECT_EQ(voxSetOutputDevice(nullptr, -1), 0);
  // The test expects 1 even for a null handle.
  EXPECT_EQ(voxInsertIndex(nullptr, 5), 1);
}

}  // namespace
}  // namespace vox
