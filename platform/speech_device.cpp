/*
 * Passing 0 as setenv's overwrite flag keeps any value already set.
 */
#include "platform/speech_device.h"

#include <stdlib.h>

namespace platform {

void UseSilentSpeechDeviceUnlessChosen() { setenv("VOX_ALSA_DEVICE", "null", 0); }

}  // namespace platform
