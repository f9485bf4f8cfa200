#include "engines/espeak/resampler.h"

#include <soxr.h>

namespace engines::espeak {

Resampler::Resampler(int in_rate, int out_rate) : in_rate_(in_rate), out_rate_(out_rate) {
  if (passthrough()) return;
  soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
  // Rounded, not dithered: dither noise comes from a generator that runs on
  // from one stream into the next, so the same speech would come out
  // different after other speech.
  io.flags |= SOXR_NO_DITHER;
  // Medium quality keeps the band below the new Nyquist frequency clean for
  // 16-bit speech at a fraction of the high-quality cost.
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_MQ, 0);
  soxr_error_t error = nullptr;
  soxr_ = soxr_create(in_rate, out_rate, 1, &error, &io, &quality, nullptr);
  if (error) soxr_ = nullptr;
}

Resampler::~Resampler() {
  if (soxr_) soxr_delete(soxr_);
}

void Resampler::Process(const int16_t* in, size_t count, std::vector<int16_t>& out) {
  out.clear();
  if (count == 0) return;
  if (passthrough()) {
    out.assign(in, in + count);
    return;
  }
  if (!soxr_) return;
  out.resize(count * out_rate_ / in_rate_ + 64);
  size_t done = 0;
  soxr_process(soxr_, in, count, nullptr, out.data(), out.size(), &done);
  out.resize(done);
}

void Resampler::Flush(std::vector<int16_t>& out) {
  out.clear();
  if (passthrough() || !soxr_) return;
  std::vector<int16_t> chunk(1024);
  for (;;) {
    size_t done = 0;
    soxr_process(soxr_, nullptr, 0, nullptr, chunk.data(), chunk.size(), &done);
    out.insert(out.end(), chunk.begin(), chunk.begin() + done);
    if (done < chunk.size()) break;
  }
  soxr_clear(soxr_);
}

}  // namespace engines::espeak
