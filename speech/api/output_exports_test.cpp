// The output exports on instances speaking through the deterministic test
// engine module (11 samples per character, each the byte times 64).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "speech/config/preset_loading.h"
#include "speech/instance/instance.h"
#include "speech/testing/sox_reader.h"
#include "speech/testing/synth_test_support.h"
#include "speech/vox.h"

namespace vox {
namespace {

constexpr int kPerCharacter = 11;

struct Client {
  static constexpr int kSamples = 40;  // smaller than one synthesis
  int16_t buffer[kSamples] = {};
  std::vector<int16_t> samples;
  std::vector<int> indexes;
  int refuse = 0;  // answers 2 (not processed) this many times first

  static int Callback(VoxHandle, int message, intptr_t lParam, void* data) {
    auto* self = static_cast<Client*>(data);
    if (self->refuse > 0) {
      --self->refuse;
      return 2;
    }
    if (message == 0) self->samples.insert(self->samples.end(), self->buffer, self->buffer + lParam);
    if (message == 2) self->indexes.push_back(static_cast<int>(lParam));
    return 1;
  }
  std::string Decoded() const {
    std::string text;
    for (std::size_t i = 0; i < samples.size(); i += kPerCharacter) {
      text.push_back(static_cast<char>(samples[i] / 64));
    }
    return text;
  }
};

class OutputExportsTest : public testing::Test {
 protected:
  void SetUp() override {
    configuration_ = std::make_unique<TestConfiguration>(
        "[1.0]\nPath=" + ModuleFile("test_engine.syn") + "\nVoice1=0 50 50 50 50 50 50 50\n\n");
    LoadProcessPresets();
    handle_ = voxNew();
    ASSERT_NE(handle_, nullptr);
  }
  void TearDown() override { voxDelete(handle_); }
  void Say(const std::string& text) {
    ASSERT_EQ(voxAddText(handle_, text.c_str()), 1);
    ASSERT_EQ(voxSynthesize(handle_), 1);
    ASSERT_EQ(voxSynchronize(handle_), 1);
  }

  std::unique_ptr<TestConfiguration> configuration_;
  VoxHandle handle_ = nullptr;
  Client client_;
};

TEST_F(OutputExportsTest, NewInstanceNeedsNoSoundCard) {
  ScopedVariable device("VOX_ALSA_DEVICE", "no_such_alsa_device");
  VoxHandle other = voxNew();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->outputTarget, "-1");
  EXPECT_EQ(other->outputMode, kOutputAudio);
  voxDelete(other);
}

TEST_F(OutputExportsTest, BufferNeedsACallbackAndDeliversEverySampleInTime) {
  EXPECT_EQ(voxSetOutputBuffer(handle_, Client::kSamples, client_.buffer), 0);
  EXPECT_EQ(voxSetOutputBuffer(nullptr, Client::kSamples, client_.buffer), 0);
  voxRegisterCallback(handle_, &Client::Callback, &client_);
  ASSERT_EQ(voxSetOutputBuffer(handle_, Client::kSamples, client_.buffer), 1);
  EXPECT_EQ(handle_->outputMode, kOutputSamples);
  // Not processed (2) twice: the same buffer comes again and nothing is lost.
  client_.refuse = 2;
  ASSERT_EQ(voxAddText(handle_, "hello"), 1);
  ASSERT_EQ(voxInsertIndex(handle_, 9), 1);
  Say(" world");
  EXPECT_EQ(client_.Decoded().substr(0, 5), "hello");
  EXPECT_NE(client_.Decoded().find("world"), std::string::npos);
  EXPECT_EQ(client_.indexes, std::vector<int>{9});
  EXPECT_EQ(voxGetIndex(handle_), 9);
}

TEST_F(OutputExportsTest, EmptyBufferOrNoNameGoesBackToTheDefaultDevice) {
  voxRegisterCallback(handle_, &Client::Callback, &client_);
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(voxSetParam(handle_, 5, 0), 1);
    ASSERT_EQ(voxSetOutputBuffer(handle_, Client::kSamples, client_.buffer), 1);
    if (round == 0) {
      EXPECT_EQ(voxSetOutputBuffer(handle_, 0, client_.buffer), 1);
    } else {
      EXPECT_EQ(voxSetOutputFilename(handle_, nullptr), 1);
    }
    EXPECT_EQ(handle_->outputMode, kOutputAudio);
    EXPECT_EQ(handle_->outputTarget, "-1");
    EXPECT_EQ(voxGetParam(handle_, 5), 1);
  }
}

TEST_F(OutputExportsTest, FileTargetsAndAFailedChangeKeepThePreviousRoute) {
  if (!SoxAvailable()) GTEST_SKIP() << "sox is not installed";
  TestFolder folder;
  const std::string file = folder.File("book.xyz");  // not a kind name: WAV
  ASSERT_EQ(voxSetOutputFilename(handle_, file.c_str()), 1);
  EXPECT_EQ(handle_->outputTarget, file);
  Say("abc");
  SoxReading back = ReadWithSox(file, "wav", 11025);
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.rate, 11025);
  EXPECT_GE(back.samples.size(), 3u * kPerCharacter);
  EXPECT_EQ(back.samples[0] / 64, 'a');

  // A file that cannot be opened: the target stays, and so does the output.
  const std::string bad = folder.Write("bad.wav", "not a sound file");
  EXPECT_EQ(voxSetOutputFilename(handle_, bad.c_str()), 0);
  EXPECT_EQ(voxProgStatus(handle_) & 32, 32);
  EXPECT_EQ(handle_->outputTarget, file);
  // A buffer that is refused (odd size cannot happen: a negative one) too.
  voxRegisterCallback(handle_, &Client::Callback, &client_);
  EXPECT_EQ(voxSetOutputBuffer(handle_, -4, client_.buffer), 0);
  EXPECT_EQ(handle_->outputTarget, file);
  EXPECT_EQ(handle_->outputMode, kOutputAudio);
  Say("xy");
  back = ReadWithSox(file, "wav", 11025);
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.samples[0] / 64, 'x');
}

TEST_F(OutputExportsTest, RouteChangesWaitForTheEndOfTheRequest) {
  TestFolder folder;
  const std::string file = folder.File("busy.wav");
  ASSERT_EQ(voxSetOutputFilename(handle_, file.c_str()), 1);
  ASSERT_EQ(voxAddText(handle_, "abc"), 1);
  EXPECT_EQ(voxSetOutputDevice(handle_, 0), 0);
  EXPECT_EQ(voxProgStatus(handle_) & 256, 256);
  EXPECT_EQ(handle_->outputTarget, file);
  ASSERT_EQ(voxSynthesize(handle_), 1);
  ASSERT_EQ(voxSynchronize(handle_), 1);
  ScopedVariable device("VOX_ALSA_DEVICE", "null");
  EXPECT_EQ(voxSetOutputDevice(handle_, 0), 1);
  EXPECT_EQ(handle_->outputTarget, "0");
}

// ALSA's file plugin on /dev/full opens like any device and fails at its
// first write: a device that breaks while speech is playing.
TEST_F(OutputExportsTest, ADeviceFailingDuringSpeechBlocksTextUntilAStop) {
  ScopedVariable device("VOX_ALSA_DEVICE", "file:'/dev/full'");
  ASSERT_EQ(voxSetOutputDevice(handle_, 0), 1);
  const std::string text(2000, 'a');  // more than the eight buffers before playback
  ASSERT_EQ(voxAddText(handle_, text.c_str()), 1);
  ASSERT_EQ(voxSynthesize(handle_), 1);
  voxSynchronize(handle_);
  EXPECT_EQ(voxProgStatus(handle_) & VOX_STATUS_AUDIO_ERROR, VOX_STATUS_AUDIO_ERROR);
  EXPECT_EQ(handle_->lastError, VOX_STATUS_AUDIO_ERROR);

  // Reported once: nothing more arrives for the later writes that failed too.
  handle_->status = handle_->lastError = 0;
  voxSpeaking(handle_);
  EXPECT_EQ(handle_->status, 0);
  EXPECT_EQ(voxAddText(handle_, "b"), 0);
  EXPECT_EQ(handle_->lastError, VOX_STATUS_AUDIO_ERROR);

  ScopedVariable working("VOX_ALSA_DEVICE", "null");
  ASSERT_EQ(voxStop(handle_), 1);
  Say("abc");
}

}  // namespace
}  // namespace vox
