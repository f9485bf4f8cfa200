// The converter's side of the MP3 encoder library: the configuration it
// passes, one stream per MP3 file, the output buffer around the encoder, the
// expansion by four, and the ID3 tag appended to each file.
//
// Threads: Initialise, NewStream, SetAlbum, BeginFile, Finish and Close run
// on the main thread; Encode and WriteEncoded on the encoder thread while a
// fragment is spoken. The caller's hand-over lock separates the two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "converter/dyna_link.h"
#include "converter/encoder_format.h"
#include "converter/error.h"
#include "converter/id3_tag.h"
#include "converter/mp3_output_buffer.h"
#include "converter/upsampler.h"
#include "encoder/lame_enc.h"

namespace platform {
class OutputFile;
}

namespace converter {

struct Mp3Options {
  int synthesis_rate = 11025;  // 8000 or 11025
  int resample = 0;            // 0 none, -1 expand by four, else output Hz
  int bit_rate = 48;           // kbit/s
  bool id3_tag = false;
  int year = 0;                // for the tag
};

// What went wrong inside Encode, for the caller's hand-over state.
struct EncodeOutcome {
  enum Kind { kOk, kEncoderFailed, kBufferGrowthFailed } kind = kOk;
  long value = 0;  // encoder result, or the size the buffer could not reach
};

class Mp3Encoder {
 public:
  Mp3Encoder(DynaLink& library, const Mp3Options& options);
  ~Mp3Encoder();
  Mp3Encoder(const Mp3Encoder&) = delete;
  Mp3Encoder& operator=(const Mp3Encoder&) = delete;

  // Opens the run's first stream and sets up the buffers; the sizes tell
  // the speech side how many samples to deliver at a time (buffer_samples).
  // Throws EDLLoadLibError/EDLGetProcError, "Errore encoder MP3 (codice n)"
  // or "Memoria insufficiente (codice 30|40, n bytes)".
  const EncoderSizes& Initialise();
  // A fresh stream for every MP3 file after the run's first.
  void NewStream();

  // Per text: the tag's album from the text's base name (UTF-8 file name).
  void SetAlbum(const std::string& base_name);
  // Per MP3 file: the file the next fragment goes to, just created.
  void BeginFile(platform::OutputFile& file, int number);

  // Encoder thread: encodes `count` speech samples (expanded by four first
  // when so configured) into the output buffer, replacing what it held.
  EncodeOutcome Encode(const int16_t* samples, size_t count);
  // Encoder thread: writes what Encode produced to the file. Answers 0 or
  // the system error code of a short write.
  int WriteEncoded();

  // Main thread, after the fragment has been spoken: flushes the encoder
  // into the file, adds the tag when `data_complete` (no failure so far)
  // and tags are on, closes the stream and the file. A file that is not
  // complete (an earlier failure, or a short write now) is deleted rather
  // than left cut. Answers 0 or the error code of a short write; throws
  // "Errore encoder MP3 (codice n)".
  int Finish(bool data_complete);

  // Release: closes an open stream; an unfinished file is closed and deleted.
  void Close() noexcept;

  const EncoderFormat& format() const { return format_; }
  const EncoderSizes& sizes() const { return sizes_; }
  const Id3Tag& tag() const { return tag_; }

 private:
  void OpenStream(uint32_t* chunk, uint32_t* max_bytes);
  void CloseStream() noexcept;
  EncodeOutcome EncodePieces(const int16_t* input, size_t count);
  bool WriteToFile(const uint8_t* data, size_t size, int& error);

  BoundFunction<BeInitStreamFn> init_stream_;
  BoundFunction<BeEncodeChunkFn> encode_chunk_;
  BoundFunction<BeDeinitStreamFn> deinit_stream_;
  BoundFunction<BeCloseStreamFn> close_stream_;

  Mp3Options options_;
  EncoderFormat format_;
  BE_CONFIG config_;
  EncoderSizes sizes_;
  HBE_STREAM stream_ = nullptr;
  Mp3OutputBuffer output_;
  Upsampler upsampler_;
  std::unique_ptr<int16_t[]> expanded_;
  Id3Tag tag_;
  platform::OutputFile* file_ = nullptr;
};

// "Errore encoder MP3 (codice n)"
ConverterError Mp3EncoderError(long code);
// "Memoria insufficiente (codice n, m bytes)"
ConverterError OutOfMemory(int code, long long bytes);
// "Errore durante la scrittura del file "<path>"", with " (codice n)" when
// the system gave an error code.
ConverterError FileWriteError(const std::string& path, int code);

}  // namespace converter
