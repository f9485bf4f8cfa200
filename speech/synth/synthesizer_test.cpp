// Synthesizers built from a configuration of the test's own, speaking
// through the deterministic test engine module.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "speech/common/synth_result.h"
#include "speech/languages/item_setting.h"
#include "speech/testing/synth_test_support.h"

namespace vox {
namespace {

// Language ids of sections 1.0 and 2.0, as item 2 of type 0 reports them.
const LanguageId kLanguage1 = MakeLanguageId(1, 0);
const LanguageId kLanguage2 = MakeLanguageId(2, 0);
// The test engine speaks 11 samples per character at 11025 Hz.
constexpr int kPerCharacter = 11;

// Phoneme tables are built once per process, from the configuration of the
// first synthesizer: every section therefore knows the phoneme "A".
std::string Section(const char* name, const std::string& path) {
  // Each section ends with a blank line, so sections can be concatenated in any order.
  return std::string("[") + name + "]\nPath=" + path +
         "\nPhoneme0=65 0 0 0 1 2 3 10 11 12 13 14 15 16 17\n\n";
}

// Both sections load the same test engine module, but each language gets its own engine.
std::string TwoTestLanguages() {
  return Section("1.0", ModuleFile("test_engine.syn")) +
         Section("2.0", ModuleFile("test_engine.syn"));
}

int32_t Item(Synthesizer* synth, int type, int item) {
  // The -7 remains only if the call writes nothing.
  int32_t value = -7;
  EXPECT_EQ(voxGetParam2(synth, type, item, &value), 0);
  return value;
}

int Speak(Synthesizer* synth, const std::string& text, bool annotations = false) {
  return voxAddText2(synth, text.data(), static_cast<int>(text.size()), 0, annotations, 0);
}

class SynthesizerTest : public testing::Test {
 protected:
  // Tests that never build leave synth_ null and skip the delete; a failing delete is reported,
  // not fatal.
  void TearDown() override {
    if (synth_) {
      EXPECT_EQ(voxDelete2(synth_), 0);
    }
  }
  // The configuration must exist before voxNew2 reads it, and it lives as long as the fixture.
  void Build(const std::string& configuration) {
    configuration_ = std::make_unique<TestConfiguration>(configuration);
    ASSERT_EQ(voxNew2(&synth_), 0);
    ASSERT_NE(synth_, nullptr);
  }
  // Synthesizes what was handed over and waits for its end.
  void Finish() {
    ASSERT_EQ(voxSynthesize2(synth_), 0);
    ASSERT_EQ(voxSynchronize2(synth_), kStateFinished);
  }

  std::unique_ptr<TestConfiguration> configuration_;
  Synthesizer* synth_ = nullptr;
  SampleClient client_;
};

TEST_F(SynthesizerTest, DefaultLanguageIsTheLowestSectionAndItsItemsAreReported) {
  // Listing 2.0 first still makes 1.0 the default, since it has the lowest name.
  Build(Section("2.0", ModuleFile("test_engine.syn")) +
        Section("1.0", ModuleFile("test_engine.syn")));
  EXPECT_EQ(Item(synth_, 0, 2), static_cast<int32_t>(kLanguage1));
  // The environment keeps the attached section's name as text.
  ASSERT_TRUE(synth_->environment.Language().has_value());
  EXPECT_EQ(synth_->environment.Language()->text, "1.0");
  // What the engine adopted from the attach annotation "`v1 `ts0 `da1 `ty1 `pp1".
  EXPECT_EQ(Item(synth_, 0, 0), 0);
  EXPECT_EQ(Item(synth_, 0, 3), 1);
  EXPECT_EQ(Item(synth_, 0, 1), 1);
  EXPECT_EQ(Item(synth_, 0, 13), 1);
  EXPECT_EQ(Item(synth_, 0, 4), 0);
}

TEST_F(SynthesizerTest, ConstructionFailsWithoutAUsableDefaultLanguage) {
  struct Case {
    std::string configuration;
    const char* engineSwitches;
    int expected;
  } cases[] = {
      // The lowest section names a library that does not exist.
      {Section("1.0", ModuleFile("missing.syn")) + Section("2.0", ModuleFile("test_engine.syn")),
       "", kSynthNoModule},
      {"[1.0]\nVoice1=1 2 3\n\n", "", kSynthNoModule},
      {"; no sections\n", "", kSynthNoModule},
      {Section("1.0", ModuleFile("test_engine.syn")), "fail-init", kSynthNoModule},
      {Section("1.0", ModuleFile("test_engine.syn")), "refuse-annotations", kSynthEngineRefused},
  };
  // Each case gets its own configuration and engine switches, scoped to one iteration.
  for (const Case& c : cases) {
    TestConfiguration configuration(c.configuration);
    ScopedVariable switches("VOX_TEST_ENGINE", c.engineSwitches);
    // The non-null starting value shows that a failing voxNew2 writes null to *out rather than
    // leaving it unchanged.
    Synthesizer* synth = reinterpret_cast<Synthesizer*>(1);
    EXPECT_EQ(voxNew2(&synth), c.expected) << c.configuration << c.engineSwitches;
    EXPECT_EQ(synth, nullptr);
  }
}

TEST_F(SynthesizerTest, ItemsOutOfRangeAreRefused) {
  Build(TwoTestLanguages());
  struct Get {
    int type, item;
  } gets[] = {{0, 5}, {1, 4}, {2, 0}, {0, 14}, {1, 13}};
  for (const Get& g : gets) {
    int32_t value = 99;
    EXPECT_EQ(voxGetParam2(synth_, g.type, g.item, &value), kSynthOutOfRange);
    // A refused read still writes -1.
    EXPECT_EQ(value, -1);
  }
  // A null value pointer is a bad argument, not out of range.
  EXPECT_EQ(voxGetParam2(synth_, 0, 0, nullptr), kSynthBadArgument);
  // These values lie outside what the items accept, while setting a language that has no section
  // answers kSynthNoModule instead.
  EXPECT_EQ(voxSetParam2(synth_, 0, 0, 4), kSynthOutOfRange);
  EXPECT_EQ(voxSetParam2(synth_, 1, 5, 2), kSynthOutOfRange);
  EXPECT_EQ(voxSetParam2(synth_, 1, 11, -1), kSynthOutOfRange);
  EXPECT_EQ(voxSetParam2(synth_, 0, 2, static_cast<int32_t>(MakeLanguageId(3, 0))),
            kSynthNoModule);
}

TEST_F(SynthesizerTest, ItemsSetThroughAnnotationsReachTheEngine) {
  Build(TwoTestLanguages());
  // The settings are read back only after Finish has run the text through the engine.
  EXPECT_EQ(voxSetStandardVoice2(synth_, 2), 0);
  EXPECT_EQ(voxSetParam2(synth_, 0, 0, 3), 0);
  EXPECT_EQ(voxSetParam2(synth_, 1, 11, 180), 0);
  EXPECT_EQ(voxSetParam2(synth_, 0, 4, 1), 0);
  EXPECT_EQ(voxSetParam2(synth_, 0, 2, static_cast<int32_t>(kLanguage2)), 0);
  Finish();
  EXPECT_EQ(Item(synth_, 0, 0), 3);
  EXPECT_EQ(Item(synth_, 1, 11), 180);
  EXPECT_EQ(Item(synth_, 0, 4), 1);
  EXPECT_EQ(Item(synth_, 0, 2), static_cast<int32_t>(kLanguage2));
}

TEST_F(SynthesizerTest, TextReachesTheClientWithIndexesInPlace) {
  Build(TwoTestLanguages());
  client_.Attach(synth_);
  EXPECT_EQ(Speak(synth_, "ab"), 0);
  // Index 7 lies between the two texts; the client records it as the event "index 7".
  EXPECT_EQ(voxInsertIndex2(synth_, 7), 0);
  EXPECT_EQ(Speak(synth_, "cd "), 0);
  Finish();
  // The samples are decoded back into characters at 11 samples each.
  const std::string spoken = client_.Decoded(kPerCharacter);
  EXPECT_EQ(spoken.substr(0, 2), "ab");
  EXPECT_NE(spoken.find("cd"), std::string::npos) << spoken;
  // Samples before the index are those of the first text only.
  std::size_t before = 0;
  for (const std::string& event : client_.events) {
    if (event == "index 7") break;
    // Each "samples N" event adds N; for example, "ab" alone gives 2 × 11 = 22 samples, which is 2
    // characters.
    if (event.rfind("samples ", 0) == 0) before += std::stoul(event.substr(8));
  }
  EXPECT_EQ(spoken.substr(0, before / kPerCharacter).find('c'), std::string::npos);
  EXPECT_GE(before / kPerCharacter, 2u);
  // Once everything has been spoken and waited for, the poll reports idle rather than just
  // finished.
  EXPECT_EQ(voxPoll2(synth_), kStateIdle);
}

TEST_F(SynthesizerTest, PhonemesKnownToTheTableAreReportedInPlace) {
  Build(TwoTestLanguages());
  client_.Attach(synth_);
  // Of b, a, b, only a is a phoneme the table knows.
  EXPECT_EQ(Speak(synth_, "bab"), 0);
  Finish();
  std::vector<std::string> phonemes;
  std::size_t samplesBefore = 0;
  for (const std::string& event : client_.events) {
    if (event.rfind("phoneme", 0) == 0) {
      phonemes.push_back(event);
      // The loop stops at the first phoneme, so samplesBefore counts only what precedes it.
      break;
    }
    if (event.rfind("samples ", 0) == 0) samplesBefore += std::stoul(event.substr(8));
  }
  EXPECT_EQ(phonemes, (std::vector<std::string>{"phoneme A"}));
  // The "A" comes after the buffer holding the samples of the first "b",
  // which is not cut short for it: all of "bab" fits in one buffer.
  EXPECT_EQ(samplesBefore, static_cast<std::size_t>(3 * kPerCharacter));
  EXPECT_EQ(std::count(client_.events.begin(), client_.events.end(), "phoneme A"), 1);
}

TEST_F(SynthesizerTest, LanguageSwitchInTextTakesEffectAtItsPlace) {
  Build(TwoTestLanguages());
  client_.Attach(synth_);
  // The engine of language 2 is made when the switch first needs it, and
  // this one refuses all text: whatever it is handed stays silent.
  ScopedVariable switches("VOX_TEST_ENGINE", "refuse-text");
  // The switch cuts the text after ab; cd goes to language 2's engine, which refuses it and raises
  // a single engine error event.
  EXPECT_EQ(Speak(synth_, "ab`l2 cd", true), 0);
  Finish();
  const std::string spoken = client_.Decoded(kPerCharacter);
  EXPECT_EQ(spoken.substr(0, 2), "ab");
  EXPECT_EQ(spoken.find_first_of("cd"), std::string::npos) << spoken;
  EXPECT_EQ(std::count(client_.events.begin(), client_.events.end(), "engine error"), 1);
  // The language item follows the switch even though that language's engine refused the text.
  EXPECT_EQ(Item(synth_, 0, 2), static_cast<int32_t>(kLanguage2));

  // Back to language 1, which speaks again.
  EXPECT_EQ(Speak(synth_, "`l1 ef", true), 0);
  Finish();
  // Language 1's engine was made before the switch variable was set, so it still speaks.
  EXPECT_NE(client_.Decoded(kPerCharacter).find("ef"), std::string::npos);
}

TEST_F(SynthesizerTest, TextInALanguageWithoutModuleIsAcceptedUnspoken) {
  Build(Section("1.0", ModuleFile("test_engine.syn")) +
        Section("2.0", ModuleFile("missing.syn")));
  client_.Attach(synth_);
  // Setting the language directly is refused and changes nothing.
  EXPECT_EQ(voxSetParam2(synth_, 0, 2, static_cast<int32_t>(kLanguage2)), kSynthNoModule);
  EXPECT_EQ(Speak(synth_, "ab"), 0);
  // In text the switch happens: what follows is language 2's and stays
  // silent rather than being spoken by language 1's engine.
  EXPECT_EQ(Speak(synth_, "cd`l2 ef", true), kSynthNoModule);
  // Plain text after the switch stays in language 2 and keeps answering kSynthNoModule.
  EXPECT_EQ(Speak(synth_, "gh"), kSynthNoModule);
  EXPECT_EQ(Speak(synth_, "`l1 ij", true), 0);
  Finish();
  const std::string spoken = client_.Decoded(kPerCharacter);
  EXPECT_EQ(spoken.find_first_of("efgh"), std::string::npos) << spoken;
  EXPECT_EQ(spoken.substr(0, 2), "ab") << spoken;
  EXPECT_NE(spoken.find("cd"), std::string::npos) << spoken;
  EXPECT_NE(spoken.find("ij"), std::string::npos) << spoken;
  // After `l1 the language item is back at 1.
  EXPECT_EQ(Item(synth_, 0, 2), static_cast<int32_t>(kLanguage1));
  // A language without a module raises no engine error, because its text never reaches any engine.
  EXPECT_EQ(std::count(client_.events.begin(), client_.events.end(), "engine error"), 0);

  EXPECT_EQ(Speak(synth_, "`l2 kl", true), kSynthNoModule);
  Finish();
  // A switch in text changes the language item even when no module can be loaded for it, unlike
  // voxSetParam2 above.
  EXPECT_EQ(Item(synth_, 0, 2), static_cast<int32_t>(kLanguage2));
}

TEST_F(SynthesizerTest, RefusedAttachUnloadsTheModuleUntilItIsLoadedAgain) {
  Build(TwoTestLanguages());
  // From now on the engine refuses every annotation, the attach one included.
  EXPECT_EQ(Speak(synth_, "`xa1 x", true), 0);
  Finish();
  // The reset's attach annotation is refused, so the module is unloaded and text is then refused
  // with kSynthNoModule.
  EXPECT_EQ(voxReset2(synth_), kSynthEngineRefused);
  EXPECT_EQ(Speak(synth_, "ab"), kSynthNoModule);
  // Loading the language again gives it a fresh engine.
  EXPECT_EQ(voxSetParam2(synth_, 0, 2, static_cast<int32_t>(kLanguage1)), 0);
  // The client is attached only now, so the decoded speech starts with this text.
  client_.Attach(synth_);
  EXPECT_EQ(Speak(synth_, "ab"), 0);
  Finish();
  EXPECT_EQ(client_.Decoded(kPerCharacter).substr(0, 2), "ab");
  // The fresh engine no longer refuses, so a later reset succeeds.
  EXPECT_EQ(voxReset2(synth_), 0);
}

TEST_F(SynthesizerTest, GateHoldsTheWorkerUntilOpened) {
  Build(TwoTestLanguages());
  client_.Attach(synth_);
  // Opening a gate that is not closed fails with kSynthNoResources.
  EXPECT_EQ(voxUnblock2(synth_), kSynthNoResources);
  EXPECT_EQ(voxBlock2(synth_), 0);
  EXPECT_EQ(Speak(synth_, "ab"), 0);
  EXPECT_EQ(voxSynthesize2(synth_), 0);
  // The pause gives the worker time to produce speech if the gate did not hold it; no samples may
  // arrive.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(voxPoll2(synth_), kStateBusy);
  EXPECT_TRUE(client_.samples.empty());
  EXPECT_EQ(voxUnblock2(synth_), 0);
  // Opening the gate lets the held synthesis run to its end.
  EXPECT_EQ(voxSynchronize2(synth_), kStateFinished);
  EXPECT_EQ(client_.Decoded(kPerCharacter).substr(0, 2), "ab");
  // Each close allows only one open.
  EXPECT_EQ(voxUnblock2(synth_), kSynthNoResources);
}

TEST_F(SynthesizerTest, StopEndsSpeechAtOnceAndFreesTheSynthesizer) {
  Build(TwoTestLanguages());
  client_.Attach(synth_);
  // A stalled engine speaks only once aborted.
  EXPECT_EQ(Speak(synth_, "`xs1 abc", true), 0);
  EXPECT_EQ(voxSynthesize2(synth_), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(voxPoll2(synth_), kStateBusy);
  // Registering a callback while speech is in progress is refused as busy.
  EXPECT_EQ(voxRegisterCallback2(synth_, nullptr, nullptr, 1280, nullptr), kSynthBusy);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(voxStop2(synth_), 0);
  // Stop must abort the stalled engine rather than wait for it; two seconds is the bound.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(voxPoll2(synth_), kStateIdle);
  EXPECT_EQ(voxSynchronize2(synth_), kStateIdle);
  // Once stopped, the sample route can be changed again; a null buffer with size 0 clears it.
  EXPECT_EQ(voxRegisterSampleBuffer2(synth_, nullptr, 0, nullptr), 0);
}

TEST_F(SynthesizerTest, OutputRoutesRefuseWhatTheyCannotTake) {
  Build(TwoTestLanguages());
  int16_t samples[16];
  char phonemes[16];
  SampleFormat format{};
  // A size of 7 bytes or 0 is refused as a bad argument, while the 32 below is taken.
  EXPECT_EQ(voxRegisterSampleBuffer2(synth_, samples, 7, &format), kSynthBadArgument);
  EXPECT_EQ(voxRegisterSampleBuffer2(synth_, samples, 0, &format), kSynthBadArgument);
  SampleFormat wide{0, 22050, 16};
  // Both of these formats are refused, while a zeroed SampleFormat is accepted.
  EXPECT_EQ(voxRegisterSampleBuffer2(synth_, samples, 32, &wide), kSynthBadSampleFormat);
  SampleFormat eightBit{2, 8000, 8};
  EXPECT_EQ(voxRegisterSampleBuffer2(synth_, samples, 32, &eightBit), kSynthBadSampleFormat);
  // Code set 6 is refused, and a one-byte buffer is a bad argument even with code set 7.
  EXPECT_EQ(voxRegisterPhonemeBuffer2(synth_, phonemes, 16, 6), kSynthBadCodeSet);
  EXPECT_EQ(voxRegisterPhonemeBuffer2(synth_, phonemes, 1, 7), kSynthBadArgument);

  EXPECT_EQ(voxRegisterSampleBuffer2(synth_, samples, 32, &format), 0);
  // Only one output route at a time: with a sample buffer set, the phoneme buffer and audio format
  // are refused until it is cleared.
  EXPECT_EQ(voxRegisterPhonemeBuffer2(synth_, phonemes, 16, 7), kSynthSampleBufferSet);
  AudioFormat audio{};
  EXPECT_EQ(voxNewAudioFormat2(synth_, &audio), kSynthSampleBufferSet);
  EXPECT_EQ(voxRegisterSampleBuffer2(synth_, nullptr, 0, nullptr), 0);
  EXPECT_EQ(voxRegisterPhonemeBuffer2(synth_, phonemes, 16, 7), 0);
  // The phoneme route is recorded in the environment and cleared again by a null buffer.
  EXPECT_TRUE(synth_->environment.PhonemeOutput());
  EXPECT_EQ(voxRegisterSampleBuffer2(synth_, samples, 32, &format), kSynthPhonemeBufferSet);
  EXPECT_EQ(voxNewAudioFormat2(synth_, &audio), kSynthPhonemeBufferSet);
  EXPECT_EQ(voxRegisterPhonemeBuffer2(synth_, nullptr, 0, 7), 0);
  EXPECT_FALSE(synth_->environment.PhonemeOutput());

  // While text is outstanding, no route changes.
  EXPECT_EQ(Speak(synth_, "ab"), 0);
  // Text handed over but not yet synthesized is enough to keep every route fixed until voxStop2.
  EXPECT_EQ(voxRegisterSampleBuffer2(synth_, samples, 32, &format), kSynthBusy);
  EXPECT_EQ(voxRegisterPhonemeBuffer2(synth_, phonemes, 16, 7), kSynthBusy);
  EXPECT_EQ(voxNewAudioFormat2(synth_, &audio), kSynthBusy);
  EXPECT_EQ(voxStop2(synth_), 0);
  EXPECT_EQ(voxRegisterSampleBuffer2(synth_, samples, 32, &format), 0);
}

TEST_F(SynthesizerTest, TextArgumentsAreChecked) {
  Build(TwoTestLanguages());
  // A bad synthesis mode, a bad code set, and a null or empty text are each refused, and the final
  // poll shows that none of them left anything pending.
  EXPECT_EQ(voxAddText2(synth_, "a", 1, 0, false, 1), kSynthBadSynthMode);
  EXPECT_EQ(voxAddText2(synth_, "a", 1, 1, false, 0), kSynthBadCodeSet);
  EXPECT_EQ(voxAddText2(synth_, "", 0, 0, false, 0), kSynthBadArgument);
  EXPECT_EQ(voxAddText2(synth_, nullptr, 3, 0, false, 0), kSynthBadArgument);
  EXPECT_EQ(voxPoll2(synth_), kStateIdle);
}

TEST(SynthOperationsTest, NullSynthesizerIsRefusedEverywhere) {
  int32_t value = 0;
  // Each listed operation answers a null synthesizer, or for voxNew2 a null out pointer, with
  // kSynthBadArgument.
  const int results[] = {
      voxDelete2(nullptr),
      voxReset2(nullptr),
      voxGetParam2(nullptr, 0, 0, &value),
      voxSetParam2(nullptr, 0, 0, 0),
      voxSetStandardVoice2(nullptr, 1),
      voxStop2(nullptr),
      voxAddText2(nullptr, "a", 1, 0, false, 0),
      voxInsertIndex2(nullptr, 1),
      voxSynthesize2(nullptr),
      voxSynchronize2(nullptr),
      voxPause2(nullptr, true),
      voxPoll2(nullptr),
      voxRegisterSampleBuffer2(nullptr, nullptr, 0, nullptr),
      voxRegisterPhonemeBuffer2(nullptr, nullptr, 0, 7),
      voxRegisterCallback2(nullptr, nullptr, nullptr, 0, nullptr),
      voxDeleteAudioFormat2(nullptr),
      voxNewAudioFormat2(nullptr, nullptr),
      voxBlock2(nullptr),
      voxUnblock2(nullptr),
      voxNew2(nullptr),
  };
  for (int result : results) EXPECT_EQ(result, kSynthBadArgument);
}

TEST(SynthOperationsTest, VersionIsWrittenUntilTheFirstNullPointer) {
  int a = 0, b = 0, c = 0, d = 0;
  EXPECT_EQ(voxVersion2(&a, &b, &c, &d), 0);
  // All four parts are written on success.
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{5, 0, 2, 6}));
  a = b = 9;
  // With the third pointer null the call fails, yet the first two parts are already written; d is
  // not examined here.
  EXPECT_EQ(voxVersion2(&a, &b, nullptr, &d), kSynthBadArgument);
  EXPECT_EQ((std::vector<int>{a, b}), (std::vector<int>{5, 0}));
}

}  // namespace
}  // namespace vox
