/*
 * Checks that the call sets the variable to "null" only when it is unset, and that a value already
 * chosen, here "pulse", survives the call.
 */
#include "platform/speech_device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace {

TEST(SpeechDeviceTest, NullDeviceOnlyWhenNoneIsChosen) {
  unsetenv("VOX_ALSA_DEVICE");
  platform::UseSilentSpeechDeviceUnlessChosen();
  EXPECT_STREQ(getenv("VOX_ALSA_DEVICE"), "null");
  setenv("VOX_ALSA_DEVICE", "pulse", 1);
  platform::UseSilentSpeechDeviceUnlessChosen();
  EXPECT_STREQ(getenv("VOX_ALSA_DEVICE"), "pulse");
  unsetenv("VOX_ALSA_DEVICE");
}

}  // namespace
