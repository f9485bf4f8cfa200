// The routes of a synthesizer's samples: the client's sample buffer (taken
// back only once the client accepts it) and the audio outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "speech/common/synth_result.h"
#include "speech/testing/sox_reader.h"
#include "speech/testing/synth_test_support.h"

namespace vox {
namespace {

// The test engine speaks 11 samples per character at 11025 Hz.
constexpr int kPerCharacter = 11;

std::string TestLanguage() {
  return "[1.0]\nPath=" + ModuleFile("test_engine.syn") +
         "\nPhoneme0=65 0 0 0 1 2 3 10 11 12 13 14 15 16 17\n\n";
}

int Speak(Synthesizer* synth, const std::string& text) {
  return voxAddText2(synth, text.data(), static_cast<int>(text.size()), 0, false, 0);
}

class ClientBufferTest : public testing::Test {
 protected:
  void SetUp() override {
    configuration_ = std::make_unique<TestConfiguration>(TestLanguage());
    ASSERT_EQ(voxNew2(&synth_), 0);
  }
  void TearDown() override {
    if (synth_) {
      EXPECT_EQ(voxDelete2(synth_), 0);
    }
  }

  // Gives the synthesizer `client`'s handler and sample buffer.
  template <class Client>
  void Attach(Client& client) {
    ASSERT_EQ(voxRegisterCallback2(synth_, &Client::Handle, &client, 1280, nullptr), 0);
    SampleFormat format{};
    ASSERT_EQ(voxRegisterSampleBuffer2(synth_, client.buffer, sizeof client.buffer, &format), 0);
  }
  // Speaks `text` and waits until the synthesizer has finished.
  void SpeakToEnd(const std::string& text) {
    ASSERT_EQ(Speak(synth_, text), 0);
    ASSERT_EQ(voxSynthesize2(synth_), 0);
    ASSERT_EQ(voxSynchronize2(synth_), kStateFinished);
  }

  std::unique_ptr<TestConfiguration> configuration_;
  Synthesizer* synth_ = nullptr;
};

// Refuses every second offer of a sample buffer and keeps what it was shown.
struct ReluctantClient {
  static constexpr int kSamples = 30;
  int16_t buffer[kSamples] = {};
  int offers = 0;
  std::vector<std::vector<int16_t>> shown;  // the buffer at each offer
  std::vector<std::chrono::steady_clock::time_point> when;
  std::vector<int16_t> accepted;

  static int Handle(void* data, const Notification& n) {
    auto* self = static_cast<ReluctantClient*>(data);
    if (n.kind != NotificationKind::kSampleBuffer) return 1;
    self->shown.emplace_back(self->buffer, self->buffer + n.value / 2);
    self->when.push_back(std::chrono::steady_clock::now());
    if (self->offers++ % 2 == 0) return 0;
    self->accepted.insert(self->accepted.end(), self->buffer, self->buffer + n.value / 2);
    return 1;
  }
};

TEST_F(ClientBufferTest, RefusedBufferComesBackUnchangedAndNothingIsLost) {
  ReluctantClient client;
  ASSERT_NO_FATAL_FAILURE(Attach(client));
  const std::string text = "abcdefghijklmnopqrstuvwxyz";  // ten buffers and more
  ASSERT_NO_FATAL_FAILURE(SpeakToEnd(text));

  ASSERT_GE(client.offers, 20);
  for (std::size_t i = 0; i + 1 < client.shown.size(); i += 2) {
    EXPECT_EQ(client.shown[i], client.shown[i + 1]) << "offer " << i;
    EXPECT_GE(client.when[i + 1] - client.when[i], std::chrono::milliseconds(25));
  }
  // Every sample arrived, in order, before the end was reported.
  ASSERT_GE(client.accepted.size(), text.size() * kPerCharacter);
  for (std::size_t c = 0; c < text.size(); ++c) {
    EXPECT_EQ(client.accepted[c * kPerCharacter] / 64, text[c]) << c;
  }
}

TEST_F(ClientBufferTest, RequestsSmallerAndLargerThanTheBufferAllArrive) {
  SampleClient client;
  client.Attach(synth_);
  for (const std::string& text : {std::string("a"), std::string(200, 'q'), std::string("xyz")}) {
    client.samples.clear();
    ASSERT_NO_FATAL_FAILURE(SpeakToEnd(text));
    EXPECT_EQ(client.Decoded(kPerCharacter).substr(0, text.size()), text);
    EXPECT_GE(client.samples.size(), text.size() * kPerCharacter);
  }
}

// Logs 'B' for each sample buffer and 'P' for each phoneme record.
struct OrderClient {
  static constexpr int kSamples = 100 * kPerCharacter;
  int16_t buffer[kSamples] = {};
  std::string log;

  static int Handle(void* data, const Notification& n) {
    auto* self = static_cast<OrderClient*>(data);
    if (n.kind == NotificationKind::kSampleBuffer) self->log += 'B';
    if (n.kind == NotificationKind::kPhonemeRecord) self->log += 'P';
    return 1;
  }
};

// A buffer's phoneme records outnumber the notifier's queue; those that find
// it full must still arrive before the next buffer.
TEST_F(ClientBufferTest, PhonemeRecordsOfABufferArriveBeforeTheNextBuffer) {
  OrderClient client;
  ASSERT_NO_FATAL_FAILURE(Attach(client));
  // Only "a" has an entry in the phoneme table: 100 records per full buffer.
  ASSERT_NO_FATAL_FAILURE(SpeakToEnd(std::string(300, 'a') + std::string(50, 'b')));

  ASSERT_EQ(std::count(client.log.begin(), client.log.end(), 'P'), 300) << client.log;
  // Records between consecutive buffers: those of the first one's characters,
  // give or take the one at the boundary (the very first record has no
  // samples before it and goes at once).
  std::vector<long> between;
  std::size_t at = client.log.find('B');
  while (at < client.log.size()) {
    const std::size_t next = client.log.find('B', at + 1);
    const std::size_t end = next == std::string::npos ? client.log.size() : next;
    between.push_back(static_cast<long>(end - at - 1));
    at = end;
  }
  ASSERT_GE(between.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(between[i], 100, 1) << "buffer " << i;
}

class AudioRouteTest : public ClientBufferTest {
 protected:
  void Collect() {
    ASSERT_EQ(voxRegisterCallback2(synth_, &AudioRouteTest::Handle, this, 1280, nullptr), 0);
  }
  static int Handle(void* data, const Notification& n) {
    auto* self = static_cast<AudioRouteTest*>(data);
    if (n.kind == NotificationKind::kPhonemeRecord) return 1;
    std::lock_guard lock(self->mutex_);
    self->events_.push_back(static_cast<int>(n.kind) * 1000 + n.value);
    return 1;
  }
  std::vector<int> Events() {
    std::lock_guard lock(mutex_);
    return events_;
  }
  std::mutex mutex_;
  std::vector<int> events_;
};

TEST_F(AudioRouteTest, WavFileHoldsWhatWasSpoken) {
  if (!SoxAvailable()) GTEST_SKIP() << "sox is not installed";
  TestFolder folder;
  Collect();
  const AudioFormat format{0, 8000, 0, folder.File("speech.wav")};
  ASSERT_EQ(voxNewAudioFormat2(synth_, &format), 0);
  ASSERT_EQ(Speak(synth_, "hello"), 0);
  ASSERT_EQ(voxInsertIndex2(synth_, 5), 0);
  ASSERT_EQ(Speak(synth_, "world"), 0);
  ASSERT_EQ(voxSynthesize2(synth_), 0);
  ASSERT_EQ(voxSynchronize2(synth_), kStateFinished);
  EXPECT_EQ(Events(), std::vector<int>{5});  // the index, and nothing else

  const SoxReading back = ReadWithSox(format.target);
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.rate, 8000);
  EXPECT_GE(back.samples.size(), 10u * 8);
  double energy = 0;
  for (int16_t s : back.samples) energy += std::abs(s);
  EXPECT_GT(energy / back.samples.size(), 100);
  // The same format again keeps the output; a new one replaces it.
  ASSERT_EQ(voxNewAudioFormat2(synth_, &format), 0);
  const AudioFormat au{0, 0, 0, folder.File("speech.au")};
  ASSERT_EQ(voxNewAudioFormat2(synth_, &au), 0);
  EXPECT_TRUE(std::filesystem::exists(au.target));
}

TEST_F(AudioRouteTest, NullDevicePlaysToTheEndAndFiresItsIndexes) {
  ScopedVariable device("VOX_ALSA_DEVICE", "null");
  Collect();
  const AudioFormat format{0, 11025, 0, "-1"};
  ASSERT_EQ(voxNewAudioFormat2(synth_, &format), 0);
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(Speak(synth_, std::string(3000, 'a')), 0);  // more than the ring holds
    ASSERT_EQ(voxInsertIndex2(synth_, 1), 0);
    ASSERT_EQ(Speak(synth_, "bc"), 0);
    ASSERT_EQ(voxInsertIndex2(synth_, 2), 0);
    ASSERT_EQ(voxSynthesize2(synth_), 0);
    ASSERT_EQ(voxSynchronize2(synth_), kStateFinished);
  }
  EXPECT_EQ(Events(), (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(AudioRouteTest, DeviceThatCannotOpenRefusesTextNotTheRoute) {
  ScopedVariable device("VOX_ALSA_DEVICE", "no_such_alsa_device");
  const AudioFormat format{0, 0, 0, "-1"};
  ASSERT_EQ(voxNewAudioFormat2(synth_, &format), 0);
  EXPECT_EQ(Speak(synth_, "abc"), kSynthAudioOpenFailed);
  EXPECT_EQ(voxPoll2(synth_), kStateIdle);
}

}  // namespace
}  // namespace vox
