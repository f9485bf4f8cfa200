// The samples of sound files between two times, for cutting a book's audio
// at its clip boundaries. MP3 files are decoded with libmpg123 (encoder
// delay and padding left out, as players do); WAV files of 16-bit PCM are
// read as they are. Times become sample positions by one rounding rule, so
// clips that meet in time meet at the same sample and nothing is heard
// twice or lost between them.
//
// A reading continues where the last one ended when the next clip starts
// there in the same file, so a file whose clips tile it is decoded once.
// Not thread-safe: one reader per thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace audio {

struct PcmFormat {
  int rate = 0;      // Hz
  int channels = 0;  // 1 or 2
  int kbps = 0;      // the source's bit rate (WAV: 0)
};

// Called with interleaved 16-bit samples, `frames` per channel.
using PcmSink = std::function<void(const int16_t* samples, size_t frames)>;

class ClipReader {
 public:
  ClipReader();
  ~ClipReader();
  ClipReader(const ClipReader&) = delete;
  ClipReader& operator=(const ClipReader&) = delete;

  // The format of a sound file; nothing when it cannot be read.
  static std::optional<PcmFormat> Probe(const std::string& path);

  // The format handed to the sink from now on: MP3 files are decoded to it
  // (resampled and mixed by the decoder); WAV files are mixed to its
  // channels, their rate kept.
  void SetOutput(int rate, int channels);

  enum class Result { kOk, kClamped, kFailed };
  // Hands `sink` the samples of `path` from `begin_us` to `end_us` (-1: to
  // the end of the file). kClamped: the file ends before `end_us` (what it
  // holds was handed); kFailed: the file cannot be read.
  Result Read(const std::string& path, long long begin_us, long long end_us, const PcmSink& sink);

 private:
  struct Source;
  std::unique_ptr<Source> source_;
  int rate_ = 0;
  int channels_ = 1;
};

}  // namespace audio
