// Two synthesizers on the real espeak-ng module, driven from one client
// thread: espeak-ng lets one speaker at a time use it, so a worker that
// waited for its client inside the engine would hold the other one up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>

#include "speech/common/synth_result.h"
#include "speech/testing/synth_test_support.h"

namespace vox {
namespace {

TEST(EspeakOutputTest, TwoInstancesFinishInEitherOrderFromOneThread) {
  ASSERT_TRUE(std::filesystem::exists(ModuleFile("esp.syn")));
  TestConfiguration configuration("[1.0]\nPath=" + ModuleFile("esp.syn") + "\n\n");
  auto run = std::async(std::launch::async, [] {
    Synthesizer* first = nullptr;
    Synthesizer* second = nullptr;
    EXPECT_EQ(voxNew2(&first), 0);
    EXPECT_EQ(voxNew2(&second), 0);
    SampleClient a, b;
    a.Attach(first);
    b.Attach(second);
    const std::string text = "Una frase bastante larga para llenar muchos buffers peque\xF1os.";
    for (Synthesizer* synth : {first, second}) {
      EXPECT_EQ(voxAddText2(synth, text.data(), static_cast<int>(text.size()), 0, false, 0), 0);
      EXPECT_EQ(voxSynthesize2(synth), 0);
    }
    // The second first, while the first one's buffers wait for delivery.
    EXPECT_EQ(voxSynchronize2(second), kStateFinished);
    EXPECT_EQ(voxSynchronize2(first), kStateFinished);
    EXPECT_GT(a.samples.size(), 11025u);
    // espeak-ng's output varies by a few samples with what it spoke before.
    EXPECT_NEAR(double(a.samples.size()), double(b.samples.size()), a.samples.size() * 0.02);
    voxDelete2(first);
    voxDelete2(second);
  });
  if (run.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    ADD_FAILURE() << "the two instances did not finish: deadlock";
    std::_Exit(1);
  }
  run.get();
}

}  // namespace
}  // namespace vox
