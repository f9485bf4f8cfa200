// What the encoder is asked to do: the rates it gets and gives, whether the
// converter expands the samples by four itself, and the record that says so.
#pragma once

#include <cstdint>

#include "encoder/lame_enc.h"

namespace converter {

struct EncoderFormat {
  uint32_t input_rate = 0;   // samples per second handed to the encoder
  uint32_t output_rate = 0;  // samples per second of the MP3 stream
  bool expand_by_four = false;
};

// `synthesis_rate` 8000 or 11025; `resample` 0 none, -1 expand by four here,
// else the MP3 output rate in Hz.
EncoderFormat EncoderFormatFor(int synthesis_rate, int resample);

// The configuration record, zero-filled, then set for mono CBR at `kbps`.
BE_CONFIG MakeEncoderConfig(const EncoderFormat& format, int kbps);

// The sizes the converter keeps once the encoder has announced its chunk.
struct EncoderSizes {
  uint32_t chunk_samples = 0;     // c: most samples per beEncodeChunk
  uint32_t max_chunk_bytes = 0;   // x: most bytes one chunk produces
  uint32_t chunks_per_buffer = 0; // k: whole chunks in 30 s of speech
  uint32_t buffer_samples = 0;    // B = k * c: the speech output buffer
  uint32_t mp3_capacity = 0;      // first size of the MP3 output buffer, bytes
};

EncoderSizes ComputeEncoderSizes(uint32_t chunk_samples, uint32_t max_chunk_bytes,
                                 int synthesis_rate);

}  // namespace converter
