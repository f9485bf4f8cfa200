// One MP3 file encoded with libmp3lame from 16-bit samples: a bit rate
// never below the one asked, an ID3v2 tag (title, album, track number; UTF-16 text, so every
// letter survives) and the encoder's information frame, which tells
// players how much delay and padding to leave out, so a track lasts exactly
// as long as the samples it was given.
//
// The file is written under a temporary name beside the target and renamed
// over it only once complete; a failure leaves the target as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace audio {

struct Mp3Tags {
  std::string title;  // UTF-8
  std::string album;  // UTF-8
  int track = 0;      // 0: none
};

class Mp3TrackWriter {
 public:
  Mp3TrackWriter();
  ~Mp3TrackWriter();  // abandons an unfinished file
  Mp3TrackWriter(const Mp3TrackWriter&) = delete;
  Mp3TrackWriter& operator=(const Mp3TrackWriter&) = delete;

  // `kbps`: at least this bit rate (the nearest valid one at or above it).
  bool Open(const std::string& path, int rate, int channels, int kbps, const Mp3Tags& tags);
  // Interleaved samples, `frames` per channel.
  bool Write(const int16_t* samples, size_t frames);
  // Finishes the file and puts it in place. False on any failure.
  bool Close();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace audio
