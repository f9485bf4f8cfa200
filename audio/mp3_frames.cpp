#include "audio/mp3_frames.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace audio {
namespace {

// Bit rates in kbit/s by [table][index 1..14].
constexpr int kBitrates[5][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG 1, layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG 1, layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG 1, layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG 2/2.5, layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG 2/2.5, layers II, III
};
constexpr int kSampleRates[3] = {44100, 48000, 32000};  // MPEG 1; halved for 2, quartered for 2.5

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// A sliding view of the stream, refilled in large reads so that walking
// small frames costs few calls.
class Window {
 public:
  explicit Window(const Mp3Bytes& bytes) : bytes_(bytes) {}

  // Pointer to `n` bytes at `offset`, or nullptr when the stream has fewer.
  const uint8_t* At(uint64_t offset, size_t n) {
    if (offset + n > bytes_.size) return nullptr;
    if (offset < start_ || offset + n > start_ + held_) {
      buffer_.resize(std::max<size_t>(kChunk, n));
      held_ = bytes_.read ? bytes_.read(offset, buffer_.data(), buffer_.size()) : 0;
      start_ = offset;
      if (held_ < n) return nullptr;
    }
    return buffer_.data() + (offset - start_);
  }

 private:
  static constexpr size_t kChunk = 64 * 1024;
  const Mp3Bytes& bytes_;
  std::vector<uint8_t> buffer_;
  uint64_t start_ = 0;
  size_t held_ = 0;
};

// Where the sound begins: after an ID3v2 tag, if any.
uint64_t SkipId3v2(Window& window) {
  const uint8_t* p = window.At(0, 10);
  if (!p || std::memcmp(p, "ID3", 3) != 0) return 0;
  if ((p[6] | p[7] | p[8] | p[9]) & 0x80) return 0;  // not a tag after all
  const uint64_t size = (uint64_t{p[6]} << 21) | (uint64_t{p[7]} << 14) | (uint64_t{p[8]} << 7) | p[9];
  return 10 + size + ((p[5] & 0x10) ? 10 : 0);
}

bool SameStream(const Mp3FrameHeader& a, const Mp3FrameHeader& b) {
  return a.version == b.version && a.layer == b.layer && a.sample_rate == b.sample_rate;
}

// The next frame at or after `from` whose following frame agrees with it
// (or which ends exactly at the end of the stream).
std::optional<uint64_t> Resync(Window& window, uint64_t from, uint64_t size) {
  for (uint64_t at = from; at + 4 <= size; ++at) {
    const uint8_t* p = window.At(at, 4);
    if (!p || p[0] != 0xFF) continue;
    const auto first = ParseMp3FrameHeader(p);
    if (!first) continue;
    const uint64_t next = at + first->length;
    if (next == size) return at;
    const uint8_t* q = window.At(next, 4);
    if (!q) continue;
    const auto second = ParseMp3FrameHeader(q);
    if (second && SameStream(*first, *second)) return at;
  }
  return std::nullopt;
}

struct Tag {
  uint64_t frames = 0;  // 0: not stated
  int delay = 0;        // the encoder's delay and padding, in samples
  int padding = 0;
};

// The tag a Xing/Info or VBRI frame at `at` carries, if it is one. An
// encoder's extension after a Xing/Info tag states the silent samples it
// added at both ends.
std::optional<Tag> ReadTag(Window& window, uint64_t at, const Mp3FrameHeader& header) {
  const size_t side = header.version == 1 ? (header.mono ? 17 : 32) : (header.mono ? 9 : 17);
  const uint64_t xing = at + 4 + side;
  if (const uint8_t* p = window.At(xing, 8)) {
    if (std::memcmp(p, "Xing", 4) == 0 || std::memcmp(p, "Info", 4) == 0) {
      Tag tag;
      const uint32_t flags = BigEndian32(p + 4);
      uint64_t next = xing + 8;
      if (flags & 1) {
        if (const uint8_t* q = window.At(next, 4)) tag.frames = BigEndian32(q);
        next += 4;
      }
      next += ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
      const uint8_t* ext = window.At(next, 24);
      if (ext && next + 24 <= at + header.length &&
          (std::memcmp(ext, "LAME", 4) == 0 || std::memcmp(ext, "Lavc", 4) == 0 || std::memcmp(ext, "Lavf", 4) == 0)) {
        tag.delay = (ext[21] << 4) | (ext[22] >> 4);
        tag.padding = ((ext[22] & 0x0F) << 8) | ext[23];
      }
      return tag;
    }
  }
  if (const uint8_t* p = window.At(at + 36, 18)) {
    if (std::memcmp(p, "VBRI", 4) == 0) return Tag{BigEndian32(p + 14), 0, 0};
  }
  return std::nullopt;
}

}  // namespace

std::optional<Mp3FrameHeader> ParseMp3FrameHeader(const uint8_t* p) {
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
  const int version_bits = (p[1] >> 3) & 3;
  const int layer_bits = (p[1] >> 1) & 3;
  const int bitrate_index = p[2] >> 4;
  const int rate_index = (p[2] >> 2) & 3;
  if (version_bits == 1 || layer_bits == 0 || bitrate_index == 0 || bitrate_index == 15 || rate_index == 3)
    return std::nullopt;

  Mp3FrameHeader h;
  h.version = version_bits == 3 ? 1 : version_bits == 2 ? 2 : 25;
  h.layer = 4 - layer_bits;
  const int table = h.version == 1 ? h.layer - 1 : (h.layer == 1 ? 3 : 4);
  h.bitrate_kbps = kBitrates[table][bitrate_index];
  h.sample_rate = kSampleRates[rate_index] / (h.version == 1 ? 1 : h.version == 2 ? 2 : 4);
  h.mono = (p[3] >> 6) == 3;
  const int padding = (p[2] >> 1) & 1;
  const int bits_per_second = h.bitrate_kbps * 1000;
  if (h.layer == 1) {
    h.samples = 384;
    h.length = (12 * bits_per_second / h.sample_rate + padding) * 4;
  } else if (h.layer == 2 || h.version == 1) {
    h.samples = 1152;
    h.length = 144 * bits_per_second / h.sample_rate + padding;
  } else {
    h.samples = 576;
    h.length = 72 * bits_per_second / h.sample_rate + padding;
  }
  return h;
}

Mp3Bytes Mp3BytesOf(std::string_view bytes) {
  return {bytes.size(), [bytes](uint64_t offset, uint8_t* out, size_t n) -> size_t {
            if (offset >= bytes.size()) return 0;
            const size_t count = std::min<uint64_t>(n, bytes.size() - offset);
            std::memcpy(out, bytes.data() + offset, count);
            return count;
          }};
}

Mp3Scan ScanMp3(const Mp3Bytes& bytes, Mp3Walk walk) {
  Mp3Scan scan;
  Window window(bytes);
  const uint64_t size = bytes.size;
  std::optional<uint64_t> at = Resync(window, SkipId3v2(window), size);
  bool first = true;
  while (at) {
    const uint8_t* p = window.At(*at, 4);
    const auto header = p ? ParseMp3FrameHeader(p) : std::nullopt;
    if (!header) {
      at = Resync(window, *at + 1, size);
      continue;
    }
    if (*at + header->length > size) {
      scan.last_frame_cut = true;
      break;
    }
    if (first) {
      first = false;
      scan.sample_rate = header->sample_rate;
      if (const auto tag = ReadTag(window, *at, *header)) {
        if (tag->frames > 0) scan.tag_frames = tag->frames;
        scan.silent_samples = static_cast<uint64_t>(tag->delay) + static_cast<uint64_t>(tag->padding);
        if (walk == Mp3Walk::kTrustTag && tag->frames > 0) {
          scan.frames = tag->frames;
          scan.samples = scan.frames * header->samples;
          scan.from_tag = true;
          return scan;
        }
        at = *at + header->length;  // the tag frame holds no sound
        continue;
      }
    }
    ++scan.frames;
    scan.samples += header->samples;
    at = *at + header->length;
    if (*at + 4 > size) break;
  }
  return scan;
}

}  // namespace audio
