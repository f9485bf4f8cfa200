// The encoder thread against the real encoder library, driven the way the
// speech library drives the callback: a buffer is offered, refused while the
// thread holds it, offered again until accepted.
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

  // Offers `count` samples of `buffer` as the library does, every
  // millisecond until the answer is not "not processed". Returns it.
  int Deliver(HandOver& h, EncoderThread& thread, long count) {
    for (int tries = 0; tries < 20000; ++tries) {
      const HandOver::Answer a = h.OnSamples(count);
      if (a.wake) thread.Wake();
      if (a.answer != HandOver::kNotProcessed) return a.answer;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
  }

  void WaitUntilSettled(HandOver& h) {
    while (h.state() > HandOver::kIdle) std::this_thread::yield();
  }

  std::string folder_;
};

// Three full buffers and a partial one of a tone: the file decodes to the
// whole tone, and the buffer was never touched while the thread held it.
TEST_F(EncoderThreadTest, EveryBufferReachesTheFileInOrder) {
  DynaLink library(kEncoderLibrary);
  Mp3Encoder encoder(library, {11025, 0, 32, false, 2026});
  const auto& sizes = encoder.Initialise();
  const std::vector<int16_t> tone = encoder_testing::Tone(440.0, 11025, 3 * sizes.buffer_samples + 5000);

  std::vector<int16_t> buffer(sizes.buffer_samples);
  HandOver h;
  EncoderThread thread(h, encoder);
  thread.SetSamples(buffer.data());
  ASSERT_TRUE(thread.Start());

  const std::string path = folder_ + "/001.mp3";
  platform::OutputFile file;
  ASSERT_TRUE(file.Create(path));
  encoder.BeginFile(file, 1);
  for (size_t at = 0; at < tone.size(); at += buffer.size()) {
    const size_t n = std::min(buffer.size(), tone.size() - at);
    std::copy_n(tone.begin() + static_cast<long>(at), n, buffer.begin());
    ASSERT_EQ(Deliver(h, thread, static_cast<long>(n)), HandOver::kProcessed);
  }
  WaitUntilSettled(h);
  ASSERT_EQ(h.state(), HandOver::kIdle);
  EXPECT_EQ(encoder.Finish(true), 0);
  thread.Stop();

  const auto decoded = encoder_testing::DecodeMp3(path);
  ASSERT_TRUE(decoded.ok) << decoded.error;
  const long expected = static_cast<long>(tone.size());
  // The decoder keeps at most one frame of end padding.
  EXPECT_GE(static_cast<long>(decoded.samples.size()), expected - 576);
  EXPECT_LE(static_cast<long>(decoded.samples.size()), expected + 2 * 576);
  EXPECT_GT(encoder_testing::ToneShare(decoded.samples, decoded.sample_rate, 440.0), 0.8);
}

// A device that is always full: the thread's write fails, the state says
// so with the system's code, and every later offer is answered "abort".
TEST_F(EncoderThreadTest, FullDeviceEndsInWriteFailureAndAbort) {
  DynaLink library(kEncoderLibrary);
  Mp3Encoder encoder(library, {11025, 0, 32, false, 2026});
  const auto& sizes = encoder.Initialise();
  std::vector<int16_t> buffer = encoder_testing::Tone(300.0, 11025, sizes.buffer_samples);
  HandOver h;
  EncoderThread thread(h, encoder);
  thread.SetSamples(buffer.data());
  ASSERT_TRUE(thread.Start());

  // Through a link of the test's own: deleting the cut file removes the link.
  const std::string full = folder_ + "/full.mp3";
  std::filesystem::create_symlink("/dev/full", full);
  platform::OutputFile file;
  ASSERT_TRUE(file.Create(full));
  encoder.BeginFile(file, 1);
  const int first = Deliver(h, thread, static_cast<long>(buffer.size()));
  WaitUntilSettled(h);
  EXPECT_EQ(h.state(), HandOver::kWriteFailed);
  EXPECT_EQ(h.error_value(), ENOSPC);
  // Accepted before the write failed, or refused after it.
  EXPECT_TRUE(first == HandOver::kProcessed || first == HandOver::kAbort) << first;
  EXPECT_EQ(Deliver(h, thread, 100), HandOver::kAbort);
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
