// The encoder library on libmp3lame: one lame_t per stream, mono CBR.
#include "encoder/lame_enc.h"

#include <lame/lame.h>

#include <new>

struct BeStream {
  lame_t lame = nullptr;
  uint32_t chunk_samples = 0;   // most samples one beEncodeChunk takes
  uint32_t chunk_bytes = 0;     // room the caller guarantees per call
};

namespace {

// LAME's quality knob trades CPU for noise shaping. At the speech rates and
// bit rates used here, 7 (no psychoacoustic shaping) takes about half the
// CPU of the library's default and measured no worse against the source
// signal on decoded Spanish speech (11025 Hz, 32 and 48 kbit/s).
constexpr int kLameQuality = 7;

bool IsKnownRecord(const BE_CONFIG* config) {
  return config->dwConfig == BE_CONFIG_LAME && config->dwStructSize >= BE_CONFIG_SIZE;
}

bool HasUsableParameters(const BE_CONFIG* config) {
  return config->nMode == BE_MP3_MODE_MONO && config->dwSampleRate >= 8000 &&
         config->dwSampleRate <= 48000 &&
         (config->dwReSampleRate == 0 ||
          (config->dwReSampleRate >= 8000 && config->dwReSampleRate <= 48000)) &&
         config->dwBitrate >= 8 && config->dwBitrate <= 320;
}

bool Configure(lame_t lame, const BE_CONFIG* config) {
  // An unset output rate means "keep the input rate": left to itself LAME
  // would pick a lower rate for low bit rates.
  uint32_t out_rate = config->dwReSampleRate ? config->dwReSampleRate : config->dwSampleRate;
  lame_set_in_samplerate(lame, static_cast<int>(config->dwSampleRate));
  lame_set_out_samplerate(lame, static_cast<int>(out_rate));
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, static_cast<int>(config->dwBitrate));
  lame_set_VBR(lame, vbr_off);
  lame_set_quality(lame, kLameQuality);
  lame_set_original(lame, config->bOriginal != 0);
  lame_set_copyright(lame, config->bCopyright != 0);
  lame_set_error_protection(lame, config->bCRC != 0);
  lame_set_extension(lame, config->bPrivate != 0);
  // The caller writes the stream itself, so no header frame to patch later,
  // and tags are the caller's business too.
  lame_set_bWriteVbrTag(lame, 0);
  lame_set_write_id3tag_automatic(lame, 0);
  return lame_init_params(lame) == 0;
}

// Worst case of one call: LAME's own bound of 1.25 bytes per sample plus
// 7200, counted in output samples so that up-sampling cannot overflow it.
uint32_t ChunkBytes(lame_t lame, uint32_t chunk_samples) {
  uint64_t in_rate = static_cast<uint64_t>(lame_get_in_samplerate(lame));
  uint64_t out_rate = static_cast<uint64_t>(lame_get_out_samplerate(lame));
  uint64_t out_samples = (chunk_samples * out_rate + in_rate - 1) / in_rate +
                         static_cast<uint64_t>(lame_get_framesize(lame));
  return static_cast<uint32_t>(out_samples * 5 / 4 + 7200);
}

}  // namespace

extern "C" {

BE_ERR beInitStream(const BE_CONFIG* config, uint32_t* samples, uint32_t* buffer_size,
                    HBE_STREAM* stream) {
  if (!config || !samples || !buffer_size || !stream) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  if (!IsKnownRecord(config)) return BE_ERR_INVALID_FORMAT;
  if (!HasUsableParameters(config)) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  BeStream* created = new (std::nothrow) BeStream;
  if (!created) return BE_ERR_NO_MORE_HANDLES;
  created->lame = lame_init();
  if (!created->lame) {
    delete created;
    return BE_ERR_NO_MORE_HANDLES;
  }
  if (!Configure(created->lame, config)) {
    lame_close(created->lame);
    delete created;
    return BE_ERR_INVALID_FORMAT_PARAMETERS;
  }
  created->chunk_samples = static_cast<uint32_t>(lame_get_framesize(created->lame));
  created->chunk_bytes = ChunkBytes(created->lame, created->chunk_samples);
  *samples = created->chunk_samples;
  *buffer_size = created->chunk_bytes;
  *stream = created;
  return BE_ERR_SUCCESSFUL;
}

BE_ERR beEncodeChunk(HBE_STREAM stream, uint32_t sample_count, const int16_t* samples,
                     uint8_t* output, uint32_t* output_bytes) {
  if (!stream || !stream->lame) return BE_ERR_INVALID_HANDLE;
  if (!output || !output_bytes || (sample_count > 0 && !samples))
    return BE_ERR_INVALID_FORMAT_PARAMETERS;
  // The caller's buffer is only guaranteed for one chunk's worth of output.
  if (sample_count > stream->chunk_samples) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  *output_bytes = 0;
  if (sample_count == 0) return BE_ERR_SUCCESSFUL;
  int produced = lame_encode_buffer(stream->lame, samples, samples, static_cast<int>(sample_count),
                                    output, static_cast<int>(stream->chunk_bytes));
  if (produced < 0) return produced == -1 ? BE_ERR_BUFFER_TOO_SMALL : BE_ERR_INVALID_FORMAT;
  *output_bytes = static_cast<uint32_t>(produced);
  return BE_ERR_SUCCESSFUL;
}

BE_ERR beDeinitStream(HBE_STREAM stream, uint8_t* output, uint32_t* output_bytes) {
  if (!stream || !stream->lame) return BE_ERR_INVALID_HANDLE;
  if (!output || !output_bytes) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  *output_bytes = 0;
  int produced = lame_encode_flush(stream->lame, output, static_cast<int>(stream->chunk_bytes));
  if (produced < 0) return produced == -1 ? BE_ERR_BUFFER_TOO_SMALL : BE_ERR_INVALID_FORMAT;
  *output_bytes = static_cast<uint32_t>(produced);
  return BE_ERR_SUCCESSFUL;
}

BE_ERR beCloseStream(HBE_STREAM stream) {
  if (!stream) return BE_ERR_INVALID_HANDLE;
  if (stream->lame) lame_close(stream->lame);
  delete stream;
  return BE_ERR_SUCCESSFUL;
}

}  // extern "C"
