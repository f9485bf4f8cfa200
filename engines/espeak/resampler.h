// Streaming sample-rate conversion of 16-bit mono speech (espeak-ng speaks at
// 22050 Hz; the library wants 8000 or 11025 Hz), on libsoxr.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct soxr;

namespace engines::espeak {

class Resampler {
 public:
  Resampler(int in_rate, int out_rate);
  ~Resampler();
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  bool Ok() const { return passthrough() || soxr_ != nullptr; }
  int InRate() const { return in_rate_; }
  int OutRate() const { return out_rate_; }

  // Converts the next input samples; the result replaces `out`.
  void Process(const int16_t* in, size_t count, std::vector<int16_t>& out);
  // Ends the stream: the samples still held back replace `out`, and the
  // resampler is ready for a new stream.
  void Flush(std::vector<int16_t>& out);

 private:
  bool passthrough() const { return in_rate_ == out_rate_; }

  int in_rate_;
  int out_rate_;
  soxr* soxr_ = nullptr;
};

}  // namespace engines::espeak
