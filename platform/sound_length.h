// The length of a sound file in milliseconds, as GStreamer's discoverer
// reads it (for an MP3 from its headers, without playing it); -1 when the
// file cannot be read as sound.
#pragma once

#include <string>

namespace platform {

long long SoundLengthMs(const std::string& path);

}  // namespace platform
