// Headers of the sound files an output writes: WAV (PCM, mu-law, A-law)
// and AU, built from a format and checked when a file already exists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vox {

// WAV format tags.
constexpr int kWavPcm = 1;
constexpr int kWavALaw = 6;
constexpr int kWavMuLaw = 7;

struct WavFormat {
  int tag = kWavPcm;
  int rate = 11025;
  int bits = 16;  // 8 or 16; always 8 for mu-law and A-law
};

// The whole header, up to and including the data size. The format block is
// 16 bytes for PCM and 18 for mu-law and A-law unless `fmtSize` says 16 or 18
// (an existing file's header is rewritten at its own length).
std::string WavHeader(const WavFormat& format, uint32_t dataBytes, int fmtSize = 0);

// The offset of the data of an existing WAV file whose first bytes are
// `head` and whose length is `fileSize`; nothing when the header is not one
// this library can write into (one channel, tags 1, 6, 7, 8 or 16 bits
// matching the block align, byte rate = rate x block align, sizes within the
// file).
std::optional<std::size_t> WavDataOffset(std::string_view head, uint64_t fileSize);

// AU encodings.
constexpr int kAuMuLaw = 1;
constexpr int kAuLinear8 = 2;
constexpr int kAuLinear16 = 3;
constexpr uint32_t kAuUnknownSize = 0xFFFFFFFF;

struct AuHeader {
  uint32_t offset = 24;
  uint32_t size = kAuUnknownSize;
  int encoding = kAuLinear16;
  int rate = 8000;
};

// The six big-endian fields of a new file's header.
std::string AuHeaderBytes(const AuHeader& header);

// The header of an existing AU file, when its offset and size agree with
// the file's length (size unknown, or exactly the bytes after the offset),
// its encoding is 1, 2 or 3, its rate is not 0 and it has one channel.
std::optional<AuHeader> ReadAuHeader(std::string_view head, uint64_t fileSize);

}  // namespace vox
