/* The MP3 encoder library's C interface: a stream per MP3 file, fed with
 * 16-bit mono samples in chunks and configured by one fixed-layout record.
 * The record's layout is a file-format-like contract with the converter: its
 * size and every offset are pinned below, so both sides agree byte for byte. */
#ifndef ORB_ENCODER_LAME_ENC_H
#define ORB_ENCODER_LAME_ENC_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define BE_EXPORT __attribute__((visibility("default")))
#else
#define BE_EXPORT
#endif

typedef uint32_t BE_ERR;
typedef struct BeStream* HBE_STREAM;

#define BE_ERR_SUCCESSFUL 0u
#define BE_ERR_INVALID_FORMAT 1u
#define BE_ERR_INVALID_FORMAT_PARAMETERS 2u
#define BE_ERR_NO_MORE_HANDLES 3u
#define BE_ERR_INVALID_HANDLE 4u
#define BE_ERR_BUFFER_TOO_SMALL 5u

/* dwConfig: the only record form this library understands. */
#define BE_CONFIG_LAME 256u
#define BE_CONFIG_STRUCT_VERSION 1u
#define BE_CONFIG_SIZE 332u

/* nMode values. Only mono is produced. */
#define BE_MP3_MODE_STEREO 0
#define BE_MP3_MODE_JSTEREO 1
#define BE_MP3_MODE_DUALCHANNEL 2
#define BE_MP3_MODE_MONO 3

/* Booleans are 32-bit; any non-zero value is true. */
typedef int32_t BE_BOOL;

typedef struct BE_CONFIG {
  uint32_t dwConfig;        /*   0: BE_CONFIG_LAME */
  uint32_t dwStructVersion; /*   4: BE_CONFIG_STRUCT_VERSION */
  uint32_t dwStructSize;    /*   8: BE_CONFIG_SIZE */
  uint32_t dwSampleRate;    /*  12: rate of the samples handed in, Hz */
  uint32_t dwReSampleRate;  /*  16: rate of the MP3 stream, Hz; 0 = same as input */
  int32_t nMode;            /*  20: BE_MP3_MODE_MONO */
  uint32_t dwBitrate;       /*  24: kbit/s */
  uint32_t dwMaxBitrate;    /*  28 */
  int32_t nPreset;          /*  32 */
  uint32_t dwMpegVersion;   /*  36 */
  uint32_t dwPsyModel;      /*  40 */
  uint32_t dwEmphasis;      /*  44 */
  BE_BOOL bPrivate;         /*  48 */
  BE_BOOL bCRC;             /*  52 */
  BE_BOOL bCopyright;       /*  56 */
  BE_BOOL bOriginal;        /*  60 */
  BE_BOOL bWriteVBRHeader;  /*  64 */
  BE_BOOL bEnableVBR;       /*  68 */
  int32_t nVBRQuality;      /*  72 */
  uint8_t btReserved[256];  /*  76..331: zero */
} BE_CONFIG;

#ifdef __cplusplus
#define BE_STATIC_ASSERT static_assert
#else
#define BE_STATIC_ASSERT _Static_assert
#endif
BE_STATIC_ASSERT(sizeof(BE_CONFIG) == BE_CONFIG_SIZE, "record size");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, dwStructVersion) == 4, "dwStructVersion");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, dwStructSize) == 8, "dwStructSize");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, dwSampleRate) == 12, "dwSampleRate");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, dwReSampleRate) == 16, "dwReSampleRate");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, nMode) == 20, "nMode");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, dwBitrate) == 24, "dwBitrate");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, dwMaxBitrate) == 28, "dwMaxBitrate");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, nPreset) == 32, "nPreset");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, dwMpegVersion) == 36, "dwMpegVersion");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, dwPsyModel) == 40, "dwPsyModel");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, dwEmphasis) == 44, "dwEmphasis");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, bPrivate) == 48, "bPrivate");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, bCRC) == 52, "bCRC");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, bCopyright) == 56, "bCopyright");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, bOriginal) == 60, "bOriginal");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, bWriteVBRHeader) == 64, "bWriteVBRHeader");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, bEnableVBR) == 68, "bEnableVBR");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, nVBRQuality) == 72, "nVBRQuality");
BE_STATIC_ASSERT(offsetof(BE_CONFIG, btReserved) == 76, "btReserved");

/* Opens a stream. On success *samples is the number of samples to hand to
 * each beEncodeChunk call (at most), *buffer_size the most bytes one chunk
 * (or the final flush) can produce: the caller's output buffer must hold it. */
BE_EXPORT BE_ERR beInitStream(const BE_CONFIG* config, uint32_t* samples,
                              uint32_t* buffer_size, HBE_STREAM* stream);

/* Encodes up to *samples-per-chunk* samples; *output_bytes receives the
 * number of MP3 bytes written to `output` (possibly 0). */
BE_EXPORT BE_ERR beEncodeChunk(HBE_STREAM stream, uint32_t sample_count,
                               const int16_t* samples, uint8_t* output,
                               uint32_t* output_bytes);

/* Flushes the data still held by the encoder into `output`. */
BE_EXPORT BE_ERR beDeinitStream(HBE_STREAM stream, uint8_t* output,
                                uint32_t* output_bytes);

/* Frees the stream; the handle is invalid afterwards. */
BE_EXPORT BE_ERR beCloseStream(HBE_STREAM stream);

/* Entry point types for callers that bind the library at run time. */
typedef BE_ERR (*BeInitStreamFn)(const BE_CONFIG*, uint32_t*, uint32_t*, HBE_STREAM*);
typedef BE_ERR (*BeEncodeChunkFn)(HBE_STREAM, uint32_t, const int16_t*, uint8_t*, uint32_t*);
typedef BE_ERR (*BeDeinitStreamFn)(HBE_STREAM, uint8_t*, uint32_t*);
typedef BE_ERR (*BeCloseStreamFn)(HBE_STREAM);

#ifdef __cplusplus
}
#endif

#endif
