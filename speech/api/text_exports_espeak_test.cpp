// The text input and synthesis control exports on an instance speaking
// Spanish through the real espeak-ng module.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "speech/config/preset_loading.h"
#include "speech/instance/instance.h"
#include "speech/testing/sample_route_test_support.h"
#include "speech/testing/synth_test_support.h"
#include "speech/vox.h"

namespace vox {
namespace {

// Samples per output buffer; the callback is told how many of these were filled in each sample
// message.
constexpr int kBufferSamples = 2048;
// Used only as a sample count, standing for one second of speech at this rate in the length checks
// below.
constexpr int kRate = 11025;
// The literal is split after the escape because a following "a" is a hex digit and would otherwise
// be read as part of the escape.
const char kSentence[] = "Buenos d\xED" "as a todos, esto es una prueba.";

struct Client {
  // Each sample message adds the number of filled samples in lParam to a running total and then
  // runs the hook. Each index reply records the index with that total, so later code can tell how
  // many samples came before each index.
  static int Callback(VoxHandle, int message, intptr_t lParam, void* data) {
    auto* client = static_cast<Client*>(data);
    if (message == MsgSampleBuffer) {
      client->samples += static_cast<std::size_t>(lParam);
      if (client->onSamples) client->onSamples();
    } else if (message == MsgIndexReply) {
      client->indexes.push_back({static_cast<int>(lParam), client->samples});
    }
    return DataProcessed;
  }

  int16_t buffer[kBufferSamples] = {};
  std::size_t samples = 0;
  // Each index with the number of samples delivered before it.
  std::vector<std::pair<int, std::size_t>> indexes;
  // Runs inside the callback after every sample message; the stop test uses it to call voxStop
  // from the client's own thread.
  std::function<void()> onSamples;
};

class EspeakTextExportsTest : public testing::Test {
 protected:
  // The module file must exist before the single-section configuration points at it. Presets are
  // loaded after the configuration exists. The callback is registered before the output is routed
  // to the client buffer.
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(ModuleFile("esp.syn")));
    configuration_ = std::make_unique<TestConfiguration>(
        "[1.0]\nPath=" + ModuleFile("esp.syn") + "\nVoice1=0 50 50 50 50 50 50 50\n\n");
    LoadProcessPresets();
    handle_ = voxNew();
    ASSERT_NE(handle_, nullptr);
    voxRegisterCallback(handle_, &Client::Callback, &client_);
    RouteToSampleBuffer(handle_, client_.buffer, kBufferSamples);
  }
  void TearDown() override { voxDelete(handle_); }

  std::unique_ptr<TestConfiguration> configuration_;
  VoxHandle handle_ = nullptr;
  Client client_;
};

TEST_F(EspeakTextExportsTest, ManualModeSpeaksTwoTextsAtTheirOwnSpeeds) {
  // Parameter 0 set to 1 selects the manual mode the test is named for; the call returns the
  // previous value, 0.
  ASSERT_EQ(voxSetParam(handle_, 0, 1), 0);
  ASSERT_GE(voxSetVoiceParam(handle_, 0, VoiceSpeed, 50), 0);
  ASSERT_EQ(voxAddText(handle_, kSentence), 1);
  ASSERT_EQ(voxInsertIndex(handle_, 1), 1);
  // The second copy of the sentence is queued after the speed change, so in manual mode it is
  // spoken at the new speed.
  ASSERT_GE(voxSetVoiceParam(handle_, 0, VoiceSpeed, 80), 0);
  ASSERT_EQ(voxAddText(handle_, kSentence), 1);
  ASSERT_EQ(voxInsertIndex(handle_, 2), 1);
  ASSERT_EQ(voxSynthesize(handle_), 1);
  ASSERT_EQ(voxSynchronize(handle_), 1);

  ASSERT_EQ(client_.indexes.size(), 2u);
  EXPECT_EQ(client_.indexes[0].first, 1);
  EXPECT_EQ(client_.indexes[1].first, 2);
  const std::size_t slow = client_.indexes[0].second;
  // The slow count is the samples before index 1. The fast count is the samples between index 1
  // and index 2.
  const std::size_t fast = client_.indexes[1].second - slow;
  // The same sentence, at 176 and then 272 words a minute.
  EXPECT_GT(slow, static_cast<std::size_t>(kRate));
  EXPECT_GT(fast, static_cast<std::size_t>(kRate) / 2);
  // This requires slow to be more than 1.2 times fast; for example, slow = 30000 passes only if
  // fast < 25000.
  EXPECT_GT(slow * 10, fast * 12) << slow << " " << fast;
  // The last index ends the speech.
  EXPECT_EQ(client_.samples, client_.indexes[1].second);
  EXPECT_EQ(voxGetIndex(handle_), 2);
}

TEST_F(EspeakTextExportsTest, StopFromTheClientEndsALongTextAndTheInstanceSpeaksAgain) {
  std::string text;
  // Forty copies of the sentence make a text far longer than the roughly one second of speech
  // allowed before the stop.
  for (int i = 0; i < 40; ++i) text += std::string(kSentence) + " ";
  // Once at least kRate samples (about one second) have arrived, voxStop is called from inside the
  // callback. The call must return within a second rather than wait for the rest of the text.
  client_.onSamples = [&] {
    if (client_.samples >= static_cast<std::size_t>(kRate)) {
      // The hook is cleared first, so later sample messages do not call voxStop again.
      client_.onSamples = nullptr;
      const auto start = std::chrono::steady_clock::now();
      EXPECT_EQ(voxStop(handle_), 1);
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
  };
  ASSERT_EQ(voxAddText(handle_, text.c_str()), 1);
  ASSERT_EQ(voxSynthesize(handle_), 1);
  EXPECT_EQ(voxSynchronize(handle_), 1);
  // Forty sentences would be well over a minute of speech.
  EXPECT_LT(client_.samples, static_cast<std::size_t>(kRate) * 10);
  EXPECT_EQ(voxSpeaking(handle_), 0);

  // The counter is reset so that the next check measures only the speech that follows the stop.
  client_.samples = 0;
  ASSERT_EQ(voxAddText(handle_, kSentence), 1);
  ASSERT_EQ(voxSynthesize(handle_), 1);
  ASSERT_EQ(voxSynchronize(handle_), 1);
  EXPECT_GT(client_.samples, static_cast<std::size_t>(kRate));
}

}  // namespace
}  // namespace vox
