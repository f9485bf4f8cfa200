// The text input and synthesis control exports on instances speaking through
// the deterministic test engine module: 11 samples per character at
// 11025 Hz, each sample the byte times 64 (+/-); phoneme text is the letters
// in upper case.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "speech/config/debug_log.h"
#include "speech/config/preset_loading.h"
#include "speech/instance/instance.h"
#include "speech/instance/output_route.h"
#include "speech/params/voice_units.h"
#include "speech/synth/synth_operations.h"
#include "speech/testing/sample_route_test_support.h"
#include "speech/testing/synth_test_support.h"
#include "speech/testing/trace_line.h"
#include "speech/vox.h"

namespace vox {
namespace {

// The test engine writes 11 samples for each character; Spoken relies on this to turn samples back
// into bytes.
constexpr int kPerCharacter = 11;
// The small buffer makes long texts arrive over many sample messages; the callback-stop test waits
// for two buffers' worth of samples.
constexpr int kBufferSamples = 64;
// These language ids match the configuration sections [1.0] and [2.0]; the "`l2" annotation
// switches to kLanguage2.
const int32_t kLanguage1 = static_cast<int32_t>(MakeLanguageId(1, 0));
const int32_t kLanguage2 = static_cast<int32_t>(MakeLanguageId(2, 0));

// Builds one configuration section: its name in brackets, the module path and a single Voice1
// line.
std::string Section(const char* name, const std::string& path) {
  return std::string("[") + name + "]\nPath=" + path + "\nVoice1=0 50 50 50 50 50 50 50\n\n";
}

// The messages of the trace lines written while `body` runs.
std::vector<std::string> Traced(const std::function<void()>& body) {
  TestFolder folder;
  const std::string log = folder.Write("vox.dbg", "");
  EXPECT_TRUE(ProcessLog().Open(log));
  body();
  ProcessLog().Close();
  std::ifstream file(log);
  std::vector<std::string> messages;
  for (std::string line; std::getline(file, line);) {
    if (std::optional<TraceLine> parsed = ParseTraceLine(line)) messages.push_back(parsed->message);
  }
  return messages;
}

// rfind starting at position 0 can only match at the start, so the result is 0 exactly when text
// begins with prefix.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Records the segments the text splitter hands to the controller.
class RecordingFeed : public SegmentSink {
 public:
  explicit RecordingFeed(std::unique_ptr<SegmentSink> next) : next_(std::move(next)) {}
  int Segment(std::string segment) override {
    segments.push_back(segment);
    return next_->Segment(std::move(segment));
  }
  int Language(LanguageId id) override { return next_->Language(id); }
  std::vector<std::string> segments;

 private:
  std::unique_ptr<SegmentSink> next_;
};

// What the client's callback was handed, in order.
struct Client {
  // Sample messages append lParam samples from the buffer and add a "samples N" event. Phoneme
  // messages append lParam bytes. Index replies add an "index N" event. onMessage runs after every
  // message, including types that are ignored.
  static int Callback(VoxHandle, int message, intptr_t lParam, void* data) {
    auto* client = static_cast<Client*>(data);
    switch (message) {
      case MsgSampleBuffer:
        client->samples.insert(client->samples.end(), client->buffer,
                               client->buffer + lParam);
        client->events.push_back("samples " + std::to_string(lParam));
        break;
      case MsgPhonemeBuffer:
        client->phonemes.append(client->phonemeBuffer, static_cast<std::size_t>(lParam));
        break;
      case MsgIndexReply:
        client->events.push_back("index " + std::to_string(lParam));
        break;
      default:
        break;
    }
    if (client->onMessage) client->onMessage();
    return DataProcessed;
  }

  // The bytes the samples stand for.
  std::string Spoken() const {
    std::string bytes;
    for (std::size_t i = 0; i + kPerCharacter <= samples.size(); i += kPerCharacter) {
      bytes.push_back(static_cast<char>(samples[i] / 64));
    }
    return bytes;
  }

  int16_t buffer[kBufferSamples] = {};
  // Eight bytes, but the phoneme test passes a size of 3 so that output arrives in small pieces.
  char phonemeBuffer[8] = {};
  std::vector<int16_t> samples;
  std::string phonemes;
  std::vector<std::string> events;
  std::function<void()> onMessage;
};

class TextExportsTest : public testing::Test {
 protected:
  // Sections 1.0 and 2.0 use the test engine. Section 3.0 names a module file that does not exist;
  // the manual-queue failure test depends on it.
  void SetUp() override {
    configuration_ = std::make_unique<TestConfiguration>(
        Section("1.0", ModuleFile("test_engine.syn")) +
        Section("2.0", ModuleFile("test_engine.syn")) +
        Section("3.0", ModuleFile("missing.syn")));
    LoadProcessPresets();
    handle_ = voxNew();
    ASSERT_NE(handle_, nullptr);
    voxRegisterCallback(handle_, &Client::Callback, &client_);
    RouteToSampleBuffer(handle_, client_.buffer, kBufferSamples);
  }
  void TearDown() override { voxDelete(handle_); }

  // Speaks what was handed over and waits for its end.
  void Finish() {
    ASSERT_EQ(voxSynthesize(handle_), 1);
    ASSERT_EQ(voxSynchronize(handle_), 1);
  }
  // Reads the value the engine itself holds, through the instance's synthesizer. The -1 stays in
  // place if voxGetParam2 does not write a value.
  int32_t EngineItem(int type, int item) {
    int32_t value = -1;
    EXPECT_EQ(voxGetParam2(handle_->synthesizer, type, item, &value), 0);
    return value;
  }

  std::unique_ptr<TestConfiguration> configuration_;
  VoxHandle handle_ = nullptr;
  Client client_;
};

TEST_F(TextExportsTest, TextIsSpokenWithIndexesBetweenItsSamples) {
  EXPECT_EQ(voxAddText(handle_, "ab"), 1);
  EXPECT_EQ(voxInsertIndex(handle_, 7), 1);
  EXPECT_EQ(voxAddText(handle_, "c^d"), 1);
  EXPECT_EQ(voxInsertIndex(handle_, 8), 1);
  // In automatic mode, voxAddText hands text over at once, so the instance already counts as
  // speaking before voxSynthesize.
  EXPECT_EQ(voxSpeaking(handle_), 1);  // handed over, not finished
  Finish();
  EXPECT_EQ(client_.Spoken(), "abc^d");
  EXPECT_EQ(client_.events,
            (std::vector<std::string>{"samples 22", "index 7", "samples 33", "index 8"}));
  EXPECT_EQ(voxGetIndex(handle_), 8);
  EXPECT_EQ(voxSpeaking(handle_), 0);
}

TEST_F(TextExportsTest, IndexesFollowTheSpeechIntoAnAudioFile) {
  TestFolder folder;
  const std::string path = folder.File("speech.wav");
  // With output going to a wave file, the callback sees no sample messages, only the index
  // replies.
  ASSERT_EQ(SetAudioOutput(*handle_, path), 0);
  EXPECT_EQ(voxAddText(handle_, "ab"), 1);
  EXPECT_EQ(voxInsertIndex(handle_, 1), 1);
  EXPECT_EQ(voxAddText(handle_, "cd"), 1);
  EXPECT_EQ(voxInsertIndex(handle_, 2), 1);
  Finish();
  EXPECT_EQ(client_.events, (std::vector<std::string>{"index 1", "index 2"}));
  // Leaving the file closes it: a 44-byte header and four characters.
  RouteToSampleBuffer(handle_, client_.buffer, kBufferSamples);
  EXPECT_EQ(std::filesystem::file_size(path), 44u + 4 * kPerCharacter * 2);
}

TEST_F(TextExportsTest, ArgumentsAndEmptyText) {
  // With a null handle every call fails with 0 except voxInsertIndex, which returns 1.
  // voxSynchronizeSynth returns nothing and only has to return without failing.
  EXPECT_EQ(voxAddText(nullptr, "a"), 0);
  EXPECT_EQ(voxInsertIndex(nullptr, 3), 1);
  EXPECT_EQ(voxGetIndex(nullptr), 0);
  for (auto call : {voxSynthesize, voxClearInput, voxStop, voxSpeaking, voxSynchronize}) {
    EXPECT_EQ(call(nullptr), 0);
  }
  EXPECT_EQ(voxSyncWait(nullptr, 5), 0);
  EXPECT_EQ(voxPause(nullptr, 1), 0);
  EXPECT_EQ(voxSynthesizeFile(nullptr, "x"), 0);
  voxSynchronizeSynth(nullptr);

  // Empty text is accepted and leaves no error status. Null text fails and sets the bad-parameter
  // status.
  EXPECT_EQ(voxAddText(handle_, ""), 1);
  EXPECT_EQ(voxSpeaking(handle_), 0);  // nothing was queued
  EXPECT_EQ(voxProgStatus(handle_), 0);
  EXPECT_EQ(voxAddText(handle_, nullptr), 0);
  EXPECT_EQ(voxProgStatus(handle_), VOX_STATUS_BAD_PARAMETER);
  EXPECT_EQ(voxSyncWait(handle_, 0), 0);
}

TEST_F(TextExportsTest, ManualModeSpeaksEachElementWithItsOwnSettings) {
  ASSERT_EQ(voxSetParam(handle_, ParamSynthMode, 1), 0);
  // The trace shows the order in which settings and text reach the engine. Speed is engine item
  // 11, as EngineItem(1, 11) reads it. Each speed value must appear just before the text it
  // applies to.
  const std::vector<std::string> lines = Traced([&] {
    ASSERT_GE(voxSetVoiceParam(handle_, 0, VoiceSpeed, 40), 0);
    EXPECT_EQ(voxAddText(handle_, "ab"), 1);
    EXPECT_EQ(voxInsertIndex(handle_, 1), 1);
    ASSERT_GE(voxSetVoiceParam(handle_, 0, VoiceSpeed, 80), 0);
    EXPECT_EQ(voxAddText(handle_, "cd"), 1);
    // Nothing goes over before voxSynthesize.
    EXPECT_EQ(voxSpeaking(handle_), 0);
    Finish();
  });
  std::vector<std::string> handed;
  for (const std::string& line : lines) {
    if (StartsWith(line, "voxSetParam2: ") && line.find("item=11,") != std::string::npos) {
      handed.push_back(line.substr(line.find("value=")));
    } else if (StartsWith(line, "voxAddText2: ")) {
      handed.push_back("text");
    } else if (StartsWith(line, "voxInsertIndex2: ")) {
      handed.push_back("index");
    }
  }
  EXPECT_EQ(handed, (std::vector<std::string>{"value=40", "text", "index", "value=80", "text"}));
  EXPECT_EQ(client_.Spoken(), "abcd");
  // No index follows the second text, so the events end with its 22 samples.
  EXPECT_EQ(client_.events, (std::vector<std::string>{"samples 22", "index 1", "samples 22"}));
  EXPECT_EQ(EngineItem(1, 11), 80);

  // A cleared or stopped queue is never spoken.
  client_.samples.clear();
  EXPECT_EQ(voxAddText(handle_, "xy"), 1);
  EXPECT_EQ(voxClearInput(handle_), 1);
  EXPECT_EQ(voxAddText(handle_, "zz"), 1);
  EXPECT_EQ(voxStop(handle_), 1);
  EXPECT_EQ(voxAddText(handle_, "ok"), 1);
  Finish();
  EXPECT_EQ(client_.Spoken(), "ok");
}

TEST_F(TextExportsTest, AnnotationsAreTrackedAndLanguageSwitchesNotSpoken) {
  ASSERT_EQ(voxSetParam(handle_, ParamAnnotationsInText, 1), 0);
  // The "`l2" and "`ts3" annotations are consumed, not spoken. The space between them remains, so
  // the result is "ab cd".
  EXPECT_EQ(voxAddText(handle_, "ab`l2 cd`ts3"), 1);
  Finish();
  EXPECT_EQ(client_.Spoken(), "ab cd");
  EXPECT_EQ(EngineItem(0, 2), kLanguage2);
  EXPECT_EQ(voxGetParam(handle_, ParamLanguage), kLanguage2);
  EXPECT_EQ(voxGetParam(handle_, ParamTs), 3);
}

TEST_F(TextExportsTest, PhysicalSpeedInTextBecomesTheNearestRawValue) {
  ASSERT_EQ(voxSetParam(handle_, ParamAnnotationsInText, 1), 0);
  ASSERT_EQ(voxSetParam(handle_, ParamPhysicalUnits, 1), 0);
  EXPECT_EQ(voxAddText(handle_, "`vs180 ab"), 1);
  Finish();
  // A physical value of 180 is stored as the raw value PhysicalToRaw gives. Reading it back in
  // physical units yields RawToPhysical of that raw value, which need not be 180.
  const int32_t raw = PhysicalToRaw(VoiceSpeed, 180);
  EXPECT_EQ(EngineItem(1, 11), raw);
  EXPECT_EQ(voxGetVoiceParam(handle_, 0, VoiceSpeed), RawToPhysical(VoiceSpeed, raw));
  EXPECT_EQ(client_.Spoken(), " ab");
}

TEST_F(TextExportsTest, CaretTravelsEscapedAsASegmentOfItsOwn) {
  // A reference is taken before the wrapper is moved into the synthesizer, so the test can still
  // read the recorded segments.
  auto feed = std::make_unique<RecordingFeed>(std::move(handle_->synthesizer->textSplitter));
  RecordingFeed& recorded = *feed;
  handle_->synthesizer->textSplitter = std::move(feed);
  EXPECT_EQ(voxAddText(handle_, "a^b"), 1);
  Finish();
  // The middle C string holds two backslashes and a caret; the caret alone is still spoken.
  EXPECT_EQ(recorded.segments, (std::vector<std::string>{"a", "\\\\^", "b"}));
  EXPECT_EQ(client_.Spoken(), "a^b");
}

TEST_F(TextExportsTest, PhonemesOfTheManualQueueReachTheClient) {
  ASSERT_EQ(voxSetParam(handle_, ParamSynthMode, 1), 0);
  EXPECT_EQ(voxAddText(handle_, "ab"), 1);
  EXPECT_EQ(voxAddText(handle_, "cd e"), 1);
  // Room for two bytes at a time.
  ASSERT_EQ(voxGeneratePhonemes(handle_, 3, client_.phonemeBuffer), 1);
  EXPECT_EQ(client_.phonemes, "AB CD E");
  EXPECT_TRUE(client_.samples.empty());
  // The sample buffer is the output again.
  EXPECT_EQ(voxAddText(handle_, "ok"), 1);
  Finish();
  EXPECT_EQ(client_.Spoken(), "ok");
}

TEST_F(TextExportsTest, GeneratingPhonemesNeedsManualModeAndACallback) {
  char buffer[8];
  // Refused while the instance is in automatic mode. Then refused without a callback, and then
  // with a null buffer, each time with the bad-parameter status.
  EXPECT_EQ(voxGeneratePhonemes(handle_, sizeof buffer, buffer), 0);
  ASSERT_EQ(voxSetParam(handle_, ParamSynthMode, 1), 0);
  voxRegisterCallback(handle_, nullptr, nullptr);
  EXPECT_EQ(voxGeneratePhonemes(handle_, sizeof buffer, buffer), 0);
  EXPECT_EQ(voxProgStatus(handle_), VOX_STATUS_BAD_PARAMETER);
  voxClearErrors(handle_);
  voxRegisterCallback(handle_, &Client::Callback, &client_);
  EXPECT_EQ(voxGeneratePhonemes(handle_, 8, nullptr), 0);
  EXPECT_EQ(voxProgStatus(handle_), VOX_STATUS_BAD_PARAMETER);
  // The output is left as it was.
  ASSERT_EQ(voxSetParam(handle_, ParamSynthMode, 0), 1);
  EXPECT_EQ(voxAddText(handle_, "ok"), 1);
  Finish();
  EXPECT_EQ(client_.Spoken(), "ok");
}

TEST_F(TextExportsTest, FileIsReadInLinesOfAtMost255Bytes) {
  TestFolder folder;
  const std::string line(300, 'a');
  // A 300-byte line with CRLF, then "bb", an empty line and "c". Each line break is spoken as one
  // space, so the empty line produces two spaces. Splitting the long line adds no extra space.
  const std::string path = folder.Write("text.txt", line + "\r\nbb\n\nc");
  EXPECT_EQ(voxSynthesizeFile(handle_, path.c_str()), 1);
  EXPECT_EQ(voxSynchronize(handle_), 1);
  EXPECT_EQ(client_.Spoken(), std::string(300, 'a') + " bb  c");
  EXPECT_EQ(voxSynthesizeFile(handle_, folder.File("missing.txt").c_str()), 0);
}

TEST_F(TextExportsTest, StopEndsSpeechAtOnceAndTheInstanceSpeaksAgain) {
  ASSERT_EQ(voxSetParam(handle_, ParamAnnotationsInText, 1), 0);
  // A stalled engine speaks only once aborted.
  EXPECT_EQ(voxAddText(handle_, "`xs1 abc"), 1);
  ASSERT_EQ(voxSynthesize(handle_), 1);
  EXPECT_EQ(voxSyncWait(handle_, 50), 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(voxStop(handle_), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(voxSpeaking(handle_), 0);
  EXPECT_EQ(voxAddText(handle_, "`xs0 ok"), 1);
  Finish();
  EXPECT_EQ(client_.Spoken(), " ok");
}

TEST_F(TextExportsTest, StopFromTheCallbackEndsTheWait) {
  // 2000 characters would be 22000 samples. Stop is called once 128 samples have been delivered,
  // and the check allows fewer than 11000. Every later message calls voxStop again.
  std::string text(2000, 'x');
  client_.onMessage = [&] {
    if (client_.samples.size() >= 2 * kBufferSamples) {
      EXPECT_EQ(voxStop(handle_), 1);
    }
  };
  EXPECT_EQ(voxAddText(handle_, text.c_str()), 1);
  ASSERT_EQ(voxSynthesize(handle_), 1);
  EXPECT_EQ(voxSynchronize(handle_), 1);
  EXPECT_LT(client_.samples.size(), text.size() * kPerCharacter / 2);
  client_.onMessage = nullptr;
  client_.samples.clear();
  EXPECT_EQ(voxAddText(handle_, "ok"), 1);
  Finish();
  EXPECT_EQ(client_.Spoken(), "ok");
}

TEST_F(TextExportsTest, PauseHoldsDeliveryUntilResumed) {
  EXPECT_EQ(voxAddText(handle_, "ab"), 1);
  ASSERT_EQ(voxSynthesize(handle_), 1);
  EXPECT_EQ(voxPause(handle_, 1), 1);
  EXPECT_EQ(voxSpeaking(handle_), 1);
  // While paused, nothing is delivered and voxSynchronize fails with the engine-paused status.
  // After resuming, voxSyncWait(-1) returns 0 once "ab" has been spoken.
  EXPECT_EQ(voxSynchronize(handle_), 0);
  EXPECT_EQ(voxProgStatus(handle_), VOX_STATUS_ENGINE_PAUSED);
  EXPECT_TRUE(client_.samples.empty());
  EXPECT_EQ(voxPause(handle_, 0), 1);
  EXPECT_EQ(voxSyncWait(handle_, -1), 0);
  EXPECT_EQ(client_.Spoken(), "ab");
}

TEST_F(TextExportsTest, EngineRefusalIsReportedAsEngineError) {
  ASSERT_EQ(voxSetParam(handle_, ParamAnnotationsInText, 1), 0);
  // "`xt1" makes the engine refuse after " ab". "cd" is never spoken, and the status becomes
  // engine error.
  EXPECT_EQ(voxAddText(handle_, "`xt1 ab"), 1);
  EXPECT_EQ(voxAddText(handle_, "cd"), 1);
  Finish();
  EXPECT_EQ(voxProgStatus(handle_), VOX_STATUS_ENGINE_ERROR);
  EXPECT_EQ(client_.Spoken(), " ab");
}

TEST_F(TextExportsTest, FailureInTheManualQueueDiscardsTheRest) {
  // Language 3 has presets but no module: its parameters cannot be sent.
  const int32_t language3 = static_cast<int32_t>(MakeLanguageId(3, 0));
  ASSERT_EQ(voxSetParam(handle_, ParamSynthMode, 1), 0);
  const std::vector<std::string> lines = Traced([&] {
    EXPECT_EQ(voxAddText(handle_, "ab"), 1);
    // The previous language, kLanguage1, is returned. Parameters for language 3 cannot be sent, so
    // voxSynthesize, the later file synthesis and voxSynchronizeSynth all trace failures.
    ASSERT_EQ(voxSetParam(handle_, ParamLanguage, language3), kLanguage1);
    EXPECT_EQ(voxAddText(handle_, "cd"), 1);
    EXPECT_EQ(voxSynthesize(handle_), 0);
    EXPECT_EQ(voxAddText(handle_, "ef"), 1);
    EXPECT_EQ(voxSynthesizeFile(handle_, ModuleFile("vox.ini").c_str()), 0);
    voxSynchronizeSynth(handle_);
  });
  for (const char* expected : {"RETURN voxSynthesize: processManualQueue failed",
                               "RETURN ERROR voxSynthesizeFile: processManulQueue failed",
                               "RETURN voxSynhronizeSynth"}) {
    // Each expected message only has to appear somewhere in the trace; their order is not checked.
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
  }
  // Switching back returns language 3 as the previous value. Finishing then speaks only "ab", the
  // text handed over before the failure.
  ASSERT_EQ(voxSetParam(handle_, ParamLanguage, kLanguage1), language3);
  Finish();
  // Only what went over before the failure is spoken.
  EXPECT_EQ(client_.Spoken(), "ab");
}

}  // namespace
}  // namespace vox
