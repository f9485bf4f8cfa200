#include "converter/mp3_encoder.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/codepage.h"
#include "platform/file_size_limit.h"
#include "platform/output_file.h"

namespace converter {

Mp3Encoder::Mp3Encoder(DynaLink& library, const Mp3Options& options)
    : init_stream_(library, "beInitStream"),
      encode_chunk_(library, "beEncodeChunk"),
      deinit_stream_(library, "beDeinitStream"),
      close_stream_(library, "beCloseStream"),
      options_(options),
      format_(EncoderFormatFor(options.synthesis_rate, options.resample)),
      config_(MakeEncoderConfig(format_, options.bit_rate)),
      tag_(options.year) {}

// The file belongs to the caller and may be gone by now: only the stream.
Mp3Encoder::~Mp3Encoder() { CloseStream(); }

const EncoderSizes& Mp3Encoder::Initialise() {
  // Every entry point is bound now, on the main thread: a library without
  // one must end the run here, not inside the encoder thread.
  encode_chunk_.get();
  deinit_stream_.get();
  close_stream_.get();
  // A file reaching the file-size limit is then reported like a full disk.
  platform::ReportFileSizeLimitAsWriteError();

  uint32_t chunk = 0, max_bytes = 0;
  OpenStream(&chunk, &max_bytes);
  sizes_ = ComputeEncoderSizes(chunk, max_bytes, options_.synthesis_rate);
  if (!output_.Allocate(sizes_.mp3_capacity, sizes_.max_chunk_bytes))
    throw OutOfMemory(30, sizes_.mp3_capacity);
  if (format_.expand_by_four) {
    const size_t expanded = 4 * static_cast<size_t>(sizes_.buffer_samples);
    expanded_.reset(new (std::nothrow) int16_t[expanded]);
    if (!expanded_) throw OutOfMemory(40, static_cast<long long>(expanded * sizeof(int16_t)));
  }
  return sizes_;
}

void Mp3Encoder::NewStream() {
  uint32_t unused_chunk = 0, unused_bytes = 0;
  OpenStream(&unused_chunk, &unused_bytes);
}

void Mp3Encoder::OpenStream(uint32_t* chunk, uint32_t* max_bytes) {
  CloseStream();
  BE_ERR result = init_stream_(&config_, chunk, max_bytes, &stream_);
  if (result != BE_ERR_SUCCESSFUL) {
    stream_ = nullptr;
    throw Mp3EncoderError(static_cast<long>(result));
  }
}

void Mp3Encoder::SetAlbum(const std::string& base_name) {
  tag_.SetAlbum(platform::Utf8ToAnsi(base_name));
}

void Mp3Encoder::BeginFile(platform::OutputFile& file, int number) {
  file_ = &file;
  tag_.SetTrack(number);
}

EncodeOutcome Mp3Encoder::Encode(const int16_t* samples, size_t count) {
  output_.Restart();
  if (!format_.expand_by_four) return EncodePieces(samples, count);
  // The expanded copy holds one speech buffer; a longer delivery is taken
  // a buffer at a time.
  for (size_t done = 0; done < count;) {
    const size_t slice = std::min<size_t>(count - done, sizes_.buffer_samples);
    upsampler_.Expand(samples + done, slice, expanded_.get());
    EncodeOutcome outcome = EncodePieces(expanded_.get(), 4 * slice);
    if (outcome.kind != EncodeOutcome::kOk) return outcome;
    done += slice;
  }
  return {};
}

EncodeOutcome Mp3Encoder::EncodePieces(const int16_t* input, size_t count) {
  for (size_t done = 0; done < count;) {
    const auto piece = static_cast<uint32_t>(std::min<size_t>(count - done, sizes_.chunk_samples));
    uint32_t produced = 0;
    BE_ERR result = encode_chunk_(stream_, piece, input + done, output_.write_position(), &produced);
    if (result != BE_ERR_SUCCESSFUL) return {EncodeOutcome::kEncoderFailed, static_cast<long>(result)};
    if (!output_.Add(produced))
      return {EncodeOutcome::kBufferGrowthFailed, static_cast<long>(output_.failed_capacity())};
    done += piece;
  }
  return {};
}

int Mp3Encoder::WriteEncoded() {
  int error = 0;
  WriteToFile(output_.data(), output_.total(), error);
  return error;
}

bool Mp3Encoder::WriteToFile(const uint8_t* data, size_t size, int& error) {
  if (size == 0) return true;
  if (!file_ || !file_->IsOpen()) {
    error = EBADF;
    return false;
  }
  if (file_->Write(data, size)) return true;
  error = file_->ErrorCode();
  return false;
}

int Mp3Encoder::Finish(bool data_complete) {
  uint32_t produced = 0;
  BE_ERR result = deinit_stream_(stream_, output_.data(), &produced);
  if (result != BE_ERR_SUCCESSFUL) throw Mp3EncoderError(static_cast<long>(result));
  int error = 0;
  bool written = WriteToFile(output_.data(), produced, error);
  if (written && data_complete && options_.id3_tag)
    WriteToFile(tag_.bytes().data(), tag_.bytes().size(), error);
  CloseStream();
  if (file_) {
    // A cut MP3 file would pass for a finished one; the run ends on this
    // failure and a resumed run produces the file again from its start.
    if (error != 0 || !data_complete)
      file_->CloseAndDelete();
    else
      file_->Close();
  }
  file_ = nullptr;
  return error;
}

void Mp3Encoder::Close() noexcept {
  CloseStream();
  if (file_) file_->CloseAndDelete();
  file_ = nullptr;
}

void Mp3Encoder::CloseStream() noexcept {
  if (!stream_) return;
  HBE_STREAM stream = std::exchange(stream_, nullptr);
  try {
    close_stream_(stream);
  } catch (const ConverterError&) {
    // Only reachable when Initialise never ran; nothing more to release.
  }
}

ConverterError Mp3EncoderError(long code) {
  return ConverterError("Errore encoder MP3 (codice " + std::to_string(code) + ")");
}

ConverterError OutOfMemory(int code, long long bytes) {
  return ConverterError("Memoria insufficiente (codice " + std::to_string(code) + ", " +
                        std::to_string(bytes) + " bytes)");
}

ConverterError FileWriteError(const std::string& path, int code) {
  std::string message = "Errore durante la scrittura del file \"" + path + "\"";
  if (code != 0) message += " (codice " + std::to_string(code) + ")";
  return ConverterError(message);
}

}  // namespace converter
