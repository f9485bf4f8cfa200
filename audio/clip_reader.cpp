/*
 * Reads sample frames from MP3 files through libmpg123, or from 16-bit PCM WAV files, between two
 * microsecond times and hands them to a sink in chunks. Read keeps one Source per reader, holding
 * the open decoder or file and the next frame position, and reuses it while the path and output
 * format stay the same, seeking only when a clip does not start where the last one stopped. WAV
 * data is found by walking the RIFF chunks; MP3 output is set to the reader's format when the file
 * is opened.
 */
#include "audio/clip_reader.h"

#include <mpg123.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace audio {
namespace {

// Frames per chunk; the buffer holds this many stereo frames.
constexpr size_t kChunkFrames = 16384;

// Rounds to the nearest sample, e.g. 333333 µs at 22050 Hz: (7349992650 + 500000) / 1000000 =
// 7350. A clip's end and the next clip's start therefore give the same sample.
long long SampleAt(long long us, int rate) { return (us * rate + 500000) / 1000000; }

// Owns one mpg123 handle, left null when creation fails, which callers check. Gapless mode drops
// encoder delay and padding, and the ID3v2 tag is skipped.
struct Mpg123Handle {
  mpg123_handle* h = nullptr;
  Mpg123Handle() {
    int error = MPG123_OK;
    h = mpg123_new(nullptr, &error);
    if (h) {
      mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
      mpg123_param(h, MPG123_ADD_FLAGS, MPG123_SKIP_ID3V2, 0);
    }
  }
  ~Mpg123Handle() {
    if (h) {
      mpg123_close(h);
      mpg123_delete(h);
    }
  }
};

// A WAV file's 16-bit PCM data: where it starts and how long it is.
struct WavData {
  FILE* file = nullptr;
  int rate = 0, channels = 0;
  long long data_start = 0, data_bytes = 0;
  ~WavData() {
    if (file) std::fclose(file);
  }
  // Walks the chunks after the RIFF/WAVE head; each has a 4-byte id and a little-endian size,
  // padded to an even length. Only PCM (tag 1), 16 bits, one or two channels and a positive rate
  // are accepted, and success needs the fmt chunk before the data chunk.
  bool Open(const std::string& path) {
    file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    unsigned char riff[12];
    if (std::fread(riff, 1, 12, file) != 12 || std::memcmp(riff, "RIFF", 4) || std::memcmp(riff + 8, "WAVE", 4))
      return false;
    bool fmt = false;
    unsigned char head[8];
    while (std::fread(head, 1, 8, file) == 8) {
      // The top byte is widened before its shift, so sizes of 2^31 and above stay positive.
      const long long size = head[4] | head[5] << 8 | head[6] << 16 | static_cast<long long>(head[7]) << 24;
      if (!std::memcmp(head, "fmt ", 4)) {
        unsigned char f[16];
        if (size < 16 || std::fread(f, 1, 16, file) != 16) return false;
        const int tag = f[0] | f[1] << 8, bits = f[14] | f[15] << 8;
        channels = f[2] | f[3] << 8;
        rate = f[4] | f[5] << 8 | f[6] << 16 | f[7] << 24;
        if (tag != 1 || bits != 16 || channels < 1 || channels > 2 || rate <= 0) return false;
        fmt = true;
        if (std::fseek(file, static_cast<long>(size - 16 + (size & 1)), SEEK_CUR) != 0) return false;
      } else if (!std::memcmp(head, "data", 4)) {
        data_start = std::ftell(file);
        std::fseek(file, 0, SEEK_END);
        // The data length is cut to the bytes the file really holds after data_start.
        data_bytes = std::min(size, std::ftell(file) - data_start);
        return fmt;
      } else if (std::fseek(file, static_cast<long>(size + (size & 1)), SEEK_CUR) != 0) {
        return false;
      }
    }
    return false;
  }
};

// Looks only at the 12-byte RIFF/WAVE head; any other file goes to the MP3 path.
bool IsWav(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char head[12] = {};
  const bool wav = std::fread(head, 1, 12, f) == 12 && !std::memcmp(head, "RIFF", 4) && !std::memcmp(head + 8, "WAVE", 4);
  std::fclose(f);
  return wav;
}

// `frames` of `in_channels` samples mixed to `out_channels`.
void Mix(const int16_t* in, size_t frames, int in_channels, int out_channels, std::vector<int16_t>& out) {
  // Stereo to mono averages in int, so the sum cannot overflow: 1000 and -3000 give -1000. Mono to
  // stereo copies each sample to both sides.
  out.resize(frames * out_channels);
  for (size_t i = 0; i < frames; ++i) {
    if (in_channels == out_channels) {
      for (int c = 0; c < out_channels; ++c) out[i * out_channels + c] = in[i * in_channels + c];
    } else if (out_channels == 1) {
      out[i] = static_cast<int16_t>((in[2 * i] + in[2 * i + 1]) / 2);
    } else {
      out[2 * i] = out[2 * i + 1] = in[i];
    }
  }
}

}  // namespace

// Kept between reads, so a clip starting at `position` in the same file continues without
// reopening or seeking.
struct ClipReader::Source {
  std::string path;
  bool wav = false;
  Mpg123Handle mp3;
  WavData wav_data;
  long long position = 0;  // the next sample frame to be handed
  int rate = 0;
};

ClipReader::ClipReader() = default;
ClipReader::~ClipReader() = default;

std::optional<PcmFormat> ClipReader::Probe(const std::string& path) {
  if (IsWav(path)) {
    WavData wav;
    if (!wav.Open(path)) return std::nullopt;
    // WAV data has no bit rate, so kbps is 0.
    return PcmFormat{wav.rate, wav.channels, 0};
  }
  Mpg123Handle m;
  if (!m.h || mpg123_open(m.h, path.c_str()) != MPG123_OK) return std::nullopt;
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_getformat(m.h, &rate, &channels, &encoding) != MPG123_OK) return std::nullopt;
  // The rate of a sound frame, not of an information frame before them.
  unsigned char some[4608];
  size_t done = 0;
  mpg123_read(m.h, some, sizeof some, &done);
  mpg123_frameinfo info{};
  mpg123_info(m.h, &info);
  return PcmFormat{static_cast<int>(rate), channels, info.bitrate};
}

void ClipReader::SetOutput(int rate, int channels) {
  // The MP3 output format is fixed when the file is opened, so a change drops the Source and the
  // next Read reopens it.
  if (rate != rate_ || channels != channels_) source_.reset();
  rate_ = rate;
  channels_ = channels;
}

ClipReader::Result ClipReader::Read(const std::string& path, long long begin_us, long long end_us,
                                    const PcmSink& sink) {
  // A new path opens a fresh Source at position 0, so a first clip from 0 needs no seek.
  if (!source_ || source_->path != path) {
    source_ = std::make_unique<Source>();
    source_->path = path;
    source_->wav = IsWav(path);
    if (source_->wav) {
      if (!source_->wav_data.Open(path)) return source_.reset(), Result::kFailed;
      source_->rate = source_->wav_data.rate;
    } else {
      mpg123_handle* h = source_->mp3.h;
      if (!h) return source_.reset(), Result::kFailed;
      mpg123_format_none(h);
      mpg123_format(h, rate_, channels_ == 1 ? MPG123_MONO : MPG123_STEREO, MPG123_ENC_SIGNED_16);
      if (mpg123_open(h, path.c_str()) != MPG123_OK) return source_.reset(), Result::kFailed;
      long rate = 0;
      int channels = 0, encoding = 0;
      if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK) return source_.reset(), Result::kFailed;
      source_->rate = static_cast<int>(rate);
    }
  }
  Source& s = *source_;
  // Positions use the Source's rate: the file's rate for WAV, the decoder's output rate for MP3.
  const long long first = SampleAt(begin_us, s.rate);
  const long long last = end_us < 0 ? -1 : SampleAt(end_us, s.rate);
  // A WAV seek only sets the position, since each chunk read seeks to its own byte; an MP3 seek
  // takes the frame the decoder actually reached.
  if (first != s.position) {
    if (s.wav) {
      s.position = first;
    } else {
      const off_t at = mpg123_seek(s.mp3.h, first, SEEK_SET);
      if (at < 0) {
        // Beyond the end: nothing to hand.
        s.position = -1;
        // Position -1 makes the next read seek again. Asking past the end gives kClamped, unless
        // the clip is empty (last ≤ first), which gives kOk.
        return last < 0 || last > first ? Result::kClamped : Result::kOk;
      }
      s.position = at;
    }
  }
  std::vector<int16_t> buffer(kChunkFrames * 2), mixed;
  while (last < 0 || s.position < last) {
    // At most one chunk, and no more than remain up to `last`.
    const long long want = last < 0 ? kChunkFrames : std::min<long long>(kChunkFrames, last - s.position);
    size_t frames = 0;
    if (s.wav) {
      const WavData& w = s.wav_data;
      const long long frame_bytes = 2LL * w.channels;
      const long long available = w.data_bytes / frame_bytes - s.position;
      if (available <= 0) break;
      const long long n = std::min(want, available);
      std::fseek(w.file, static_cast<long>(w.data_start + s.position * frame_bytes), SEEK_SET);
      // Whole frames only; a trailing partial frame is never handed.
      frames = std::fread(buffer.data(), frame_bytes, n, w.file);
      if (frames == 0) break;
      Mix(buffer.data(), frames, w.channels, channels_, mixed);
      sink(mixed.data(), frames);
    } else {
      size_t done = 0;
      // The request is in bytes: frames × channels × 2.
      const int status = mpg123_read(s.mp3.h, reinterpret_cast<unsigned char*>(buffer.data()),
                                     static_cast<size_t>(want) * channels_ * sizeof(int16_t), &done);
      frames = done / (channels_ * sizeof(int16_t));
      if (frames) sink(buffer.data(), frames);
      // NEW_FORMAT counts as a normal read; DONE, or another status with nothing read, ends the
      // clip after counting what was handed.
      if (status == MPG123_DONE || (status != MPG123_OK && status != MPG123_NEW_FORMAT && frames == 0)) {
        s.position += static_cast<long long>(frames);
        break;
      }
    }
    s.position += static_cast<long long>(frames);
  }
  // Stopping before `last` means the file ended first.
  return last >= 0 && s.position < last ? Result::kClamped : Result::kOk;
}

}  // namespace audio
