#include "speech/output/wave_device_output.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "speech/common/synth_result.h"
#include "speech/output/output_kind.h"

namespace vox {
namespace {

class DeviceVariable {
 public:
  explicit DeviceVariable(const char* value) {
    if (value) {
      setenv("VOX_ALSA_DEVICE", value, 1);
    } else {
      unsetenv("VOX_ALSA_DEVICE");
    }
  }
  ~DeviceVariable() { unsetenv("VOX_ALSA_DEVICE"); }
};

std::unique_ptr<AudioOutput> Device(const AudioFormat& format) {
  std::unique_ptr<AudioOutput> out;
  EXPECT_EQ(OpenAudioOutput(format, &out), kSynthOk);
  return out;
}

// Without a sound card the output is still made: the device opens only when
// speech arrives, and that is where the failure shows.
TEST(WaveDeviceOutputTest, OpensOnlyWhenSpeechArrives) {
  DeviceVariable none("no_such_alsa_device");
  std::unique_ptr<AudioOutput> out = Device(AudioFormat{0, 11025, 0, "-1"});
  ASSERT_TRUE(out);
  EXPECT_EQ(out->Format().bits, 16);
  EXPECT_EQ(out->Ready(), kSynthAudioOpenFailed);
  const int16_t samples[4] = {};
  EXPECT_FALSE(out->Write(this, samples, 4));
  EXPECT_TRUE(out->Failed());
  EXPECT_TRUE(out->Stop(this));
  EXPECT_FALSE(out->Failed());

  std::unique_ptr<AudioOutput> odd;
  EXPECT_EQ(OpenAudioOutput(AudioFormat{0, 11025, 12, "-1"}, &odd), kSynthAudioOpenFailed);
}

TEST(WaveDeviceOutputTest, NullDevicePlaysToTheEndAndFiresItsMarksInOrder) {
  DeviceVariable null("null");
  for (int bits : {8, 16}) {
    SCOPED_TRACE(bits);
    std::unique_ptr<AudioOutput> out = Device(AudioFormat{0, 11025, bits, "0"});
    ASSERT_EQ(out->Ready(), kSynthOk);
    std::mutex mutex;
    std::vector<int> fired;
    auto mark = [&](int n) {
      out->Mark(this, [&, n] {
        std::lock_guard lock(mutex);
        fired.push_back(n);
      });
    };
    // More than the ring holds, with a partial buffer at the end.
    std::vector<int16_t> samples(13 * 1000 + 321, 1000);
    mark(0);
    for (int piece = 0; piece < 3; ++piece) {
      ASSERT_TRUE(out->Write(this, samples.data(), samples.size()));
      mark(piece + 1);
    }
    ASSERT_TRUE(out->Drain(this));
    {
      std::lock_guard lock(mutex);
      EXPECT_EQ(fired, (std::vector<int>{0, 1, 2, 3}));
    }
    // And again after the device has run dry.
    ASSERT_TRUE(out->Write(this, samples.data(), 100));
    mark(4);
    ASSERT_TRUE(out->Drain(this));
    std::lock_guard lock(mutex);
    EXPECT_EQ(fired.size(), 5u);
  }
}

TEST(WaveDeviceOutputTest, StopDropsMarksForgetDropsAnOwnersAndPauseHoldsWrites) {
  DeviceVariable null("null");
  std::unique_ptr<AudioOutput> out = Device(AudioFormat{0, 8000, 16, "-1"});
  std::atomic<int> fired{0};
  const std::vector<int16_t> samples(1000, 5);  // one buffer: held until the end
  int other = 0;
  out->Mark(&other, [&] { fired += 100; });
  EXPECT_EQ(fired, 100);  // nothing was pending: at once
  ASSERT_TRUE(out->Write(this, samples.data(), samples.size()));
  out->Mark(this, [&] { ++fired; });
  out->Mark(&other, [&] { fired += 10; });
  out->Forget(&other);
  EXPECT_EQ(fired, 100);
  ASSERT_TRUE(out->Drain(this));
  EXPECT_EQ(fired, 101);

  ASSERT_TRUE(out->Write(this, samples.data(), samples.size()));
  out->Mark(this, [&] { ++fired; });
  EXPECT_TRUE(out->Stop(this));
  ASSERT_TRUE(out->Drain(this));
  EXPECT_EQ(fired, 101);

  ASSERT_TRUE(out->Pause(true));
  std::atomic<bool> written{false};
  std::thread writer([&] {
    EXPECT_TRUE(out->Write(this, samples.data(), samples.size()));
    written = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(written);
  ASSERT_TRUE(out->Pause(false));
  writer.join();
  EXPECT_TRUE(out->Drain(this));
}

// Two synthesizers with equal formats share one output: one's stop ends its
// own waiting, never the other's speech or marks.
TEST(WaveDeviceOutputTest, OneOwnersStopLeavesTheOthersSpeechPlaying) {
  DeviceVariable null("null");
  std::unique_ptr<AudioOutput> out = Device(AudioFormat{0, 8000, 16, "-1"});
  int first = 0, second = 0;
  std::atomic<int> fired{0};
  const std::vector<int16_t> samples(9 * 1000, 5);
  ASSERT_TRUE(out->Write(&first, samples.data(), samples.size()));
  out->Mark(&first, [&] { ++fired; });
  ASSERT_TRUE(out->Write(&second, samples.data(), samples.size()));
  out->Mark(&second, [&] { fired += 10; });
  EXPECT_TRUE(out->Stop(&second));
  ASSERT_TRUE(out->Drain(&first));
  EXPECT_EQ(fired, 1);

  // With nothing of the other pending, a stop discards everything at once.
  ASSERT_TRUE(out->Write(&second, samples.data(), samples.size()));
  out->Mark(&second, [&] { fired += 10; });
  EXPECT_TRUE(out->Stop(&second));
  ASSERT_TRUE(out->Drain(&first));
  ASSERT_TRUE(out->Drain(&second));
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace vox
