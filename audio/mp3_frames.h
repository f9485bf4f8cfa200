// The length of an MP3 stream read from its frames, without decoding or
// playing it. Frame headers (MPEG 1, 2 and 2.5, layers I to III) are walked
// one after another; an ID3v2 tag at the start is skipped, and junk between
// frames is passed over once two consecutive frames agree again. The first
// frame may be a Xing/Info or VBRI tag frame: it holds no sound and, when it
// states the frame count, that count gives the length at once; the encoder's
// extension to it states the silence the encoder added, which the length
// leaves out.
//
// What it does not know: files (the caller hands a reader of bytes), sound
// samples, or ID3 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace audio {

struct Mp3FrameHeader {
  int version = 0;  // 1 (MPEG 1), 2 (MPEG 2) or 25 (MPEG 2.5)
  int layer = 0;    // 1..3
  int bitrate_kbps = 0;
  int sample_rate = 0;
  bool mono = false;
  int samples = 0;  // per frame
  int length = 0;   // bytes, header included
};

// The header at `p` (4 bytes); nullopt when they are no valid header (no
// sync, a reserved field, a free-format or bad bit rate).
std::optional<Mp3FrameHeader> ParseMp3FrameHeader(const uint8_t* p);

// Random access to the bytes of a stream: `read` copies up to `n` bytes from
// `offset` into `out` and answers how many it copied (0 at the end or on a
// failure).
struct Mp3Bytes {
  uint64_t size = 0;
  std::function<size_t(uint64_t offset, uint8_t* out, size_t n)> read;
};

// Bytes held in memory (tests, fuzzing).
Mp3Bytes Mp3BytesOf(std::string_view bytes);

struct Mp3Scan {
  uint64_t frames = 0;   // sound frames walked (or stated by the tag)
  uint64_t samples = 0;  // their samples
  int sample_rate = 0;   // of the first sound frame
  std::optional<uint64_t> tag_frames;  // the count a Xing/Info/VBRI frame states
  uint64_t silent_samples = 0;  // the encoder's delay and padding, when its tag states them
  bool last_frame_cut = false;  // the stream ends inside a frame
  bool from_tag = false;        // the length came from the tag, frames not walked

  // The length heard: the encoder's added silence left out.
  double Seconds() const {
    if (sample_rate <= 0 || samples <= silent_samples) return 0.0;
    return static_cast<double>(samples - silent_samples) / sample_rate;
  }
  // Every frame is there: at least one sound frame, none cut short, and no
  // fewer than the tag states (a writer that stopped midway leaves fewer).
  bool Complete() const {
    return frames > 0 && !last_frame_cut && (!tag_frames || frames >= *tag_frames);
  }
};

enum class Mp3Walk {
  kTrustTag,  // a tag's frame count ends the walk at the first frame
  kAllFrames  // every frame is walked (the tag's count is still reported)
};

Mp3Scan ScanMp3(const Mp3Bytes& bytes, Mp3Walk walk);

}  // namespace audio
