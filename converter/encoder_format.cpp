#include "converter/encoder_format.h"

#include <algorithm>
#include <cstring>

namespace converter {

EncoderFormat EncoderFormatFor(int synthesis_rate, int resample) {
  EncoderFormat format;
  const auto rate = static_cast<uint32_t>(synthesis_rate);
  if (resample == -1) {
    format.input_rate = format.output_rate = 4 * rate;
    format.expand_by_four = true;
  } else {
    format.input_rate = rate;
    format.output_rate = resample == 0 ? rate : static_cast<uint32_t>(resample);
  }
  return format;
}

BE_CONFIG MakeEncoderConfig(const EncoderFormat& format, int kbps) {
  BE_CONFIG config;
  std::memset(&config, 0, sizeof config);
  config.dwConfig = BE_CONFIG_LAME;
  config.dwStructVersion = BE_CONFIG_STRUCT_VERSION;
  config.dwStructSize = BE_CONFIG_SIZE;
  config.dwSampleRate = format.input_rate;
  config.dwReSampleRate = format.output_rate;
  config.nMode = BE_MP3_MODE_MONO;
  config.dwBitrate = static_cast<uint32_t>(kbps);
  config.bOriginal = -1;
  return config;
}

EncoderSizes ComputeEncoderSizes(uint32_t chunk_samples, uint32_t max_chunk_bytes,
                                 int synthesis_rate) {
  EncoderSizes sizes;
  sizes.chunk_samples = chunk_samples;
  sizes.max_chunk_bytes = max_chunk_bytes;
  // An encoder announcing a chunk longer than 30 s still gets one whole chunk.
  sizes.chunks_per_buffer =
      std::max<uint32_t>(1, static_cast<uint32_t>(synthesis_rate) * 30 / chunk_samples);
  sizes.buffer_samples = sizes.chunks_per_buffer * chunk_samples;
  // The flush and the first chunk are written at the buffer's start, so it
  // never starts smaller than one chunk's output.
  sizes.mp3_capacity = std::max(sizes.buffer_samples / 2, max_chunk_bytes);
  return sizes;
}

}  // namespace converter
