// The encoder thread against the real encoder library, driven the way the
// speech library drives the callback: a buffer is offered, offered again
// while it is refused, and overwritten with the next samples once accepted.
#include "converter/encoder_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "encoder/decoded_mp3.h"
#include "platform/output_file.h"

namespace {

using converter::DynaLink;
using converter::EncoderThread;
using converter::HandOver;
using converter::Mp3Encoder;

const std::string kEncoderLibrary = std::string(ORB_BIN_DIR) + "/liblame_enc.so";

class EncoderThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = encoder_testing::MakeTempFolder("encoder_thread_test");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Offers `count` samples of `buffer` as the library does until the
  // answer is not "not processed". Returns it.
  int Deliver(HandOver& h, const std::vector<int16_t>& buffer, long count) {
    for (int tries = 0; tries < 2000; ++tries) {
      const int answer = h.OnSamples(buffer.data(), count);
      if (answer != HandOver::kNotProcessed) return answer;
    }
    return -1;
  }

  std::string folder_;
};

// More full buffers than the queue has slots, and a partial one, of a tone
// whose pitch changes from buffer to buffer: the file decodes to the whole
// tone, each stretch at its own pitch, although the library's buffer was
// overwritten as soon as each answer came.
TEST_F(EncoderThreadTest, EveryBufferReachesTheFileInOrder) {
  DynaLink library(kEncoderLibrary);
  Mp3Encoder encoder(library, {11025, 0, 32, false, 2026});
  const auto& sizes = encoder.Initialise();
  const size_t full = HandOver::kSlots + 2;
  const double pitches[] = {300.0, 700.0};
  std::vector<int16_t> tone;
  for (size_t i = 0; i <= full; ++i) {
    const auto part = encoder_testing::Tone(pitches[i % 2], 11025, i < full ? sizes.buffer_samples : 5000);
    tone.insert(tone.end(), part.begin(), part.end());
  }

  std::vector<int16_t> buffer(sizes.buffer_samples);
  HandOver h;
  ASSERT_TRUE(h.Allocate(sizes.buffer_samples));
  EncoderThread thread(h, encoder);
  ASSERT_TRUE(thread.Start());

  const std::string path = folder_ + "/001.mp3";
  platform::OutputFile file;
  ASSERT_TRUE(file.Create(path));
  encoder.BeginFile(file, 1);
  for (size_t at = 0; at < tone.size(); at += buffer.size()) {
    const size_t n = std::min(buffer.size(), tone.size() - at);
    std::copy_n(tone.begin() + static_cast<long>(at), n, buffer.begin());
    ASSERT_EQ(Deliver(h, buffer, static_cast<long>(n)), HandOver::kProcessed);
  }
  ASSERT_EQ(h.WaitUntilSettled(), HandOver::kIdle);
  EXPECT_EQ(encoder.Finish(true), 0);
  thread.Stop();

  const auto decoded = encoder_testing::DecodeMp3(path);
  ASSERT_TRUE(decoded.ok) << decoded.error;
  const long expected = static_cast<long>(tone.size());
  // The decoder keeps at most one frame of end padding.
  EXPECT_GE(static_cast<long>(decoded.samples.size()), expected - 576);
  EXPECT_LE(static_cast<long>(decoded.samples.size()), expected + 2 * 576);
  // The encoder's delay shifts the decoded samples by well under a frame
  // set; the middle of each stretch must carry that stretch's pitch.
  for (size_t i = 0; i < full; ++i) {
    const auto middle = decoded.samples.begin() + static_cast<long>(i * sizes.buffer_samples + sizes.buffer_samples / 4);
    const std::vector<int16_t> stretch(middle, middle + static_cast<long>(sizes.buffer_samples / 2));
    EXPECT_GT(encoder_testing::ToneShare(stretch, decoded.sample_rate, pitches[i % 2]), 0.8) << "buffer " << i;
  }
}

// A device that is always full: the thread's write fails, the state says
// so with the system's code, and every later offer is answered "abort".
TEST_F(EncoderThreadTest, FullDeviceEndsInWriteFailureAndAbort) {
  DynaLink library(kEncoderLibrary);
  Mp3Encoder encoder(library, {11025, 0, 32, false, 2026});
  const auto& sizes = encoder.Initialise();
  std::vector<int16_t> buffer = encoder_testing::Tone(300.0, 11025, sizes.buffer_samples);
  HandOver h;
  ASSERT_TRUE(h.Allocate(sizes.buffer_samples));
  EncoderThread thread(h, encoder);
  ASSERT_TRUE(thread.Start());

  // Through a link of the test's own: deleting the cut file removes the link.
  const std::string full = folder_ + "/full.mp3";
  std::filesystem::create_symlink("/dev/full", full);
  platform::OutputFile file;
  ASSERT_TRUE(file.Create(full));
  encoder.BeginFile(file, 1);
  EXPECT_EQ(Deliver(h, buffer, static_cast<long>(buffer.size())), HandOver::kProcessed);
  EXPECT_EQ(h.WaitUntilSettled(), HandOver::kWriteFailed);
  EXPECT_EQ(h.error_value(), ENOSPC);
  EXPECT_EQ(Deliver(h, buffer, 100), HandOver::kAbort);
  thread.Stop();
  encoder.Close();
}

TEST_F(EncoderThreadTest, StopEndsAnIdleThread) {
  DynaLink library(kEncoderLibrary);
  Mp3Encoder encoder(library, {11025, 0, 32, false, 2026});
  HandOver h;
  EncoderThread thread(h, encoder);
  ASSERT_TRUE(thread.Start());
  thread.Stop();
  thread.Stop();  // and a second time is harmless
}

}  // namespace
