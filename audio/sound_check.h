// Whether a sound file written by an outside encoder is whole, and how long
// a sound file lasts, read from its headers and frames (nothing is decoded
// or played). A writer stopped midway (a full disk, a kill) leaves a WAV
// whose data chunk runs past the end of the file, or an MP3 whose last frame
// is cut or whose frames fall short of the count its Info frame states.
#pragma once

#include <optional>
#include <string>

namespace audio {

// True when `path` is a whole RIFF WAV file (a "data" chunk lying wholly
// inside the file) or a whole MP3 stream (by the extension ".wav" or
// ".mp3", any case, of `kind_name`); any other name: a non-empty file.
bool SoundFileComplete(const std::string& path, const std::string& kind_name);

// The length in seconds of an MP3 file (an Info/Xing frame's count honoured);
// nullopt when the file cannot be read or holds no MP3 frame.
std::optional<double> Mp3Seconds(const std::string& path);

// The length in seconds of a PCM RIFF WAV file; nullopt when it is none.
std::optional<double> WavSeconds(const std::string& path);

}  // namespace audio
