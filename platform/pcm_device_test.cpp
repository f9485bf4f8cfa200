/*
 * Runs PcmDevice against ALSA's "null" device, which takes audio without hardware, and clears the
 * device override around each test so NameOf sees no leftover value.
 */
#include "platform/pcm_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace platform {
namespace {

class PcmDeviceTest : public testing::Test {
 protected:
  void SetUp() override { unsetenv("VOX_ALSA_DEVICE"); }
  void TearDown() override { unsetenv("VOX_ALSA_DEVICE"); }
};

TEST_F(PcmDeviceTest, DeviceNumbersAndTheTestOverride) {
  EXPECT_EQ(PcmDevice::NameOf(-1), "default");
  EXPECT_EQ(PcmDevice::NameOf(0), "plughw:0");
  EXPECT_EQ(PcmDevice::NameOf(3), "plughw:3");
  setenv("VOX_ALSA_DEVICE", "", 1);
  EXPECT_EQ(PcmDevice::NameOf(-1), "default");
  setenv("VOX_ALSA_DEVICE", "null", 1);
  EXPECT_EQ(PcmDevice::NameOf(-1), "null");
  EXPECT_EQ(PcmDevice::NameOf(2), "null");
}

TEST_F(PcmDeviceTest, NullDeviceTakesBothSampleSizes) {
  for (int bits : {8, 16}) {
    PcmDevice device;
    ASSERT_EQ(device.Open("null", 11025, bits, 22000), PcmDevice::OpenResult::kOk)
        << device.ErrorText();
    // Silence in each format: 128 is the midpoint of unsigned 8-bit samples, 0 that of signed
    // 16-bit ones.
    std::vector<unsigned char> bytes(4000, bits == 8 ? 128 : 0);
    EXPECT_TRUE(device.Write(bytes.data(), bytes.size()));
    EXPECT_GE(device.UnplayedBytes(), 0);
    EXPECT_TRUE(device.Pause(true));
    EXPECT_TRUE(device.Pause(false));
    // After Reset the device must take writes again without being reopened.
    EXPECT_TRUE(device.Reset());
    EXPECT_TRUE(device.Write(bytes.data(), bytes.size()));
  }
}

TEST_F(PcmDeviceTest, RefusesWhatItCannotPlay) {
  PcmDevice device;
  // Twelve bits is refused before ALSA is touched; the unknown name then fails inside snd_pcm_open
  // and leaves error text behind.
  EXPECT_EQ(device.Open("null", 11025, 12, 22000), PcmDevice::OpenResult::kFailed);
  EXPECT_EQ(device.Open("no_such_alsa_device", 11025, 16, 22000),
            PcmDevice::OpenResult::kFailed);
  EXPECT_FALSE(device.ErrorText().empty());
  EXPECT_FALSE(device.IsOpen());
  // With no stream open, Write answers false and UnplayedBytes -1.
  EXPECT_FALSE(device.Write("\0\0", 2));
  EXPECT_EQ(device.UnplayedBytes(), -1);
}

}  // namespace
}  // namespace platform
