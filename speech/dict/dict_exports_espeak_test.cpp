// A Spanish sentence spoken through the exports by the espeak-ng module into
// a client sample buffer, with and without an active dictionary that maps
// one of its words.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "speech/config/preset_loading.h"
#include "speech/testing/synth_test_support.h"
#include "speech/vox.h"

namespace vox {
namespace {

constexpr int kRate = 11025;
constexpr int kBufferSamples = 4096;
const char kSentence[] = "Trabajo en la ONU desde hace diez a\xF1os.";

struct Client {
  static int Callback(VoxHandle, int message, intptr_t lParam, void* data) {
    if (message == MsgSampleBuffer) static_cast<Client*>(data)->samples += lParam;
    return DataProcessed;
  }
  int16_t buffer[kBufferSamples] = {};
  intptr_t samples = 0;
};

class DictExportsEspeakTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(ModuleFile("esp.syn"))) << ModuleFile("esp.syn");
    configuration_ = std::make_unique<TestConfiguration>(
        "[2.0]\nPath=" + ModuleFile("esp.syn") + "\nVoice1=0 50 50 50 50 50 50 50\n\n");
    LoadProcessPresets();
    handle_ = voxNew();
    ASSERT_NE(handle_, nullptr);
    voxRegisterCallback(handle_, &Client::Callback, &client_);
    ASSERT_EQ(voxSetOutputBuffer(handle_, kBufferSamples, client_.buffer), 1);
  }
  void TearDown() override { voxDelete(handle_); }

  // Samples of the whole sentence.
  intptr_t Speak() {
    client_.samples = 0;
    EXPECT_EQ(voxAddText(handle_, kSentence), 1);
    EXPECT_EQ(voxSynthesize(handle_), 1);
    EXPECT_EQ(voxSynchronize(handle_), 1);
    return client_.samples;
  }

  // No sound card needed: the instance's default device is ALSA's null one
  // until the sample buffer replaces it.
  ScopedVariable silentDevice_{"VOX_ALSA_DEVICE", "null"};
  std::unique_ptr<TestConfiguration> configuration_;
  VoxHandle handle_ = nullptr;
  Client client_;
};

TEST_F(DictExportsEspeakTest, MappedWordIsHeardOnlyWhileTheDictionaryIsSet) {
  const intptr_t plain = Speak();
  ASSERT_GT(plain, kRate);
  VoxDictHandle dict = voxNewDict(handle_);
  ASSERT_NE(dict, nullptr);
  ASSERT_EQ(voxUpdateDict(handle_, dict, 0, "ONU", "Organizaci\xF3n de las Naciones Unidas"), 0);
  ASSERT_EQ(voxSetDict(handle_, dict), 0);
  // The long name takes well over a second more than the three letters.
  EXPECT_GT(Speak(), plain + kRate);
  ASSERT_EQ(voxSetDict(handle_, nullptr), 0);
  EXPECT_NEAR(double(Speak()), double(plain), plain * 0.05);
}

}  // namespace
}  // namespace vox
