// The speech library opens its wave device for every new instance, even
// for a client that only takes samples into its own buffer. A converter
// that never plays sound must not fail for want of a sound card.
#pragma once

namespace platform {

// Points the speech library's wave device at ALSA's "null" device (accepts
// everything, needs no hardware) unless the user has chosen a device in
// VOX_ALSA_DEVICE. Call before the library makes its first instance.
void UseSilentSpeechDeviceUnlessChosen();

}  // namespace platform
