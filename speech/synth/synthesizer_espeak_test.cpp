// Synthesizers speaking through the real espeak-ng modules.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "speech/common/synth_result.h"
#include "speech/testing/synth_test_support.h"

namespace vox {
namespace {

// Root mean square of samples [from, to); an empty range gives 0 instead of dividing by zero.
double Rms(const std::vector<int16_t>& samples, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

class EspeakSynthesizerTest : public testing::Test {
 protected:
  void SetUp() override {
    // A missing module fails the test before any synthesizer is built.
    for (const char* module : {"esp.syn", "ita.syn"}) {
      ASSERT_TRUE(std::filesystem::exists(ModuleFile(module))) << ModuleFile(module);
    }
    // Section 1.0 has the lowest name and so becomes the default language; 5.0 is reached only
    // through a switch in the text.
    configuration_ = std::make_unique<TestConfiguration>(
        "[1.0]\nPath=" + ModuleFile("esp.syn") + "\n\n[5.0]\nPath=" + ModuleFile("ita.syn") +
        "\n\n");
    ASSERT_EQ(voxNew2(&synth_), 0);
  }
  void TearDown() override {
    if (synth_) {
      EXPECT_EQ(voxDelete2(synth_), 0);
    }
  }
  int Speak(const std::string& text, bool annotations = false) {
    return voxAddText2(synth_, text.data(), static_cast<int>(text.size()), 0, annotations, 0);
  }

  std::unique_ptr<TestConfiguration> configuration_;
  Synthesizer* synth_ = nullptr;
  SampleClient client_;
};

TEST_F(EspeakSynthesizerTest, SpanishSentenceAtEightKilohertz) {
  client_.Attach(synth_, 8000);
  // The literal is split after the hex escape because the letter a that follows would otherwise be
  // read as part of the escape.
  ASSERT_EQ(Speak("Hola, buenos d\xED" "as. Esto es una prueba."), 0);
  ASSERT_EQ(voxSynthesize2(synth_), 0);
  ASSERT_EQ(voxSynchronize2(synth_), kStateFinished);
  // About two seconds of speech, clearly audible.
  const double seconds = client_.samples.size() / 8000.0;
  EXPECT_GT(seconds, 1.0);
  EXPECT_LT(seconds, 6.0);
  EXPECT_GT(Rms(client_.samples, 0, client_.samples.size()), 300.0);
}

TEST_F(EspeakSynthesizerTest, SwitchToItalianInMidTextKeepsBothParts) {
  client_.Attach(synth_, 11025);
  ASSERT_EQ(Speak("Buenos d\xED" "as."), 0);
  ASSERT_EQ(voxSynthesize2(synth_), 0);
  ASSERT_EQ(voxSynchronize2(synth_), kStateFinished);
  // The length of this first utterance alone is the yardstick for the mixed one below.
  const std::size_t spanishOnly = client_.samples.size();
  ASSERT_GT(spanishOnly, 5000u);

  client_.samples.clear();
  // With annotations on, `l5 switches to language 5.0 in mid text.
  ASSERT_EQ(Speak("Buenos d\xED" "as. `l5 Buongiorno a tutti, amici miei.", true), 0);
  ASSERT_EQ(voxSynthesize2(synth_), 0);
  ASSERT_EQ(voxSynchronize2(synth_), kStateFinished);
  int32_t language = 0;
  ASSERT_EQ(voxGetParam2(synth_, 0, 2, &language), 0);
  // The language item reports the last switch made in the text.
  EXPECT_EQ(language, static_cast<int32_t>(MakeLanguageId(5, 0)));
  // The Italian part follows the Spanish one and is spoken too.
  ASSERT_GT(client_.samples.size(), spanishOnly * 3 / 2);
  // Loudness is measured only past the first utterance's length, so a silent second part fails
  // even if the first part is spoken.
  EXPECT_GT(Rms(client_.samples, spanishOnly, client_.samples.size()), 300.0);
}

}  // namespace
}  // namespace vox
