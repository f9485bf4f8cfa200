// A Spanish sentence spoken by the espeak-ng module with and without an
// active dictionary that maps one of its words.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "speech/common/synth_result.h"
#include "speech/dict/dict_operations.h"
#include "speech/testing/synth_test_support.h"

namespace vox {
namespace {

// Fixture for the espeak-ng tests. SetUp stops the test if the module file is missing. It then
// writes a configuration whose only section, 2.0, points at that file, creates the synthesizer and
// attaches the sample client at 11025 samples per second.
class DictEspeakTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(ModuleFile("esp.syn"))) << ModuleFile("esp.syn");
    configuration_ =
        std::make_unique<TestConfiguration>("[2.0]\nPath=" + ModuleFile("esp.syn") + "\n\n");
    ASSERT_EQ(voxNew2(&synth_), 0);
    client_.Attach(synth_, 11025);
  }
  void TearDown() override { EXPECT_EQ(voxDelete2(synth_), 0); }

  // Clearing the client first makes each call return only this sentence's samples. The call then
  // waits until synthesis reports kStateFinished, so the count is complete.
  std::vector<int16_t> Speak(const char* text) {
    client_.samples.clear();
    EXPECT_EQ(voxAddText2(synth_, text, static_cast<int>(strlen(text)), 0, false, 0), 0);
    EXPECT_EQ(voxSynthesize2(synth_), 0);
    EXPECT_EQ(voxSynchronize2(synth_), kStateFinished);
    return client_.samples;
  }

  std::unique_ptr<TestConfiguration> configuration_;
  Synthesizer* synth_ = nullptr;
  SampleClient client_;
};

TEST_F(DictEspeakTest, MappedWordChangesTheAudioOnlyWhileActive) {
  const char* sentence = "Trabajo en la ONU desde hace diez a\xF1os.";
  const std::vector<int16_t> plain = Speak(sentence);
  // More than 11025 samples means more than one second of speech at the attached rate.
  ASSERT_GT(plain.size(), 11025u);

  DictionaryRecord* dict = nullptr;
  // The dictionary is made for language 2.0, the only one the configuration gives a module.
  ASSERT_EQ(voxNewDict2(synth_, MakeLanguageId(2, 0), &dict), 0);
  const char* translation = "Organizaci\xF3n de las Naciones Unidas";
  ASSERT_EQ(voxUpdateDict2(synth_, dict, 0, "ONU", 3, translation,
                           static_cast<int>(strlen(translation)), 0),
            0);
  // Adding an entry alone must not change the audio: the length stays within 5% of the plain
  // sentence.
  EXPECT_NEAR(double(Speak(sentence).size()), double(plain.size()), plain.size() * 0.05)
      << "not active yet";

  ASSERT_EQ(voxActivateDict2(synth_, dict), 0);
  const std::vector<int16_t> mapped = Speak(sentence);
  // The long name takes well over a second more than the three letters.
  EXPECT_GT(mapped.size(), plain.size() + 11025);

  // After deactivation the sentence is again within 5% of its plain length.
  ASSERT_EQ(voxDeactivateDict2(synth_, dict), 0);
  const std::vector<int16_t> again = Speak(sentence);
  EXPECT_NEAR(double(again.size()), double(plain.size()), plain.size() * 0.05);
}

}  // namespace
}  // namespace vox
