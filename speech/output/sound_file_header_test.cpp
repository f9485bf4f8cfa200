/*
 * Checks header bytes field by field and feeds the header readers damaged copies of a good header.
 * Le reads little-endian fields the same way the library does, so offsets can be compared with the
 * layout. Each bad case changes one thing and must be refused. The AU cases build their header
 * with AuHeaderBytes and vary the file size or a single field.
 */
#include "speech/output/sound_file_header.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

uint32_t Le(const std::string& bytes, std::size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

TEST(WavHeaderTest, PcmAndCompandedLayouts) {
  const std::string pcm = WavHeader(WavFormat{kWavPcm, 11025, 16}, 1000);
  ASSERT_EQ(pcm.size(), 44u);
  EXPECT_EQ(pcm.substr(0, 4), "RIFF");
  // 16 + 1000 + 20: everything after the RIFF size field.
  EXPECT_EQ(Le(pcm, 4, 4), 16u + 1000 + 20);
  EXPECT_EQ(pcm.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Le(pcm, 16, 4), 16u);
  EXPECT_EQ(Le(pcm, 20, 2), 1u);
  EXPECT_EQ(Le(pcm, 22, 2), 1u);
  EXPECT_EQ(Le(pcm, 24, 4), 11025u);
  // 11025 × block align 2.
  EXPECT_EQ(Le(pcm, 28, 4), 22050u);
  EXPECT_EQ(Le(pcm, 32, 2), 2u);
  EXPECT_EQ(Le(pcm, 34, 2), 16u);
  EXPECT_EQ(pcm.substr(36, 4), "data");
  EXPECT_EQ(Le(pcm, 40, 4), 1000u);

  const std::string mu = WavHeader(WavFormat{kWavMuLaw, 8000, 16}, 10);
  ASSERT_EQ(mu.size(), 46u);
  EXPECT_EQ(Le(mu, 4, 4), 18u + 10 + 20);
  EXPECT_EQ(Le(mu, 16, 4), 18u);
  EXPECT_EQ(Le(mu, 20, 2), 7u);
  EXPECT_EQ(Le(mu, 28, 4), 8000u);  // one byte a sample, whatever was asked
  EXPECT_EQ(Le(mu, 34, 2), 8u);
  // The extra-size field that only the 18-byte block has.
  EXPECT_EQ(Le(mu, 36, 2), 0u);
  EXPECT_EQ(mu.substr(38, 4), "data");
  EXPECT_EQ(Le(WavHeader(WavFormat{kWavALaw, 8000, 8}, 0), 20, 2), 6u);
}

TEST(WavHeaderTest, ExistingHeadersAreChecked) {
  const std::string good = WavHeader(WavFormat{kWavPcm, 11025, 16}, 4);
  // A 4-byte data chunk, so 44 + 4 fills the 48-byte file exactly.
  EXPECT_EQ(WavDataOffset(good + "abcd", 48), 44u);
  EXPECT_EQ(WavDataOffset(WavHeader(WavFormat{kWavALaw, 8000, 8}, 0), 46), 46u);
  // An 18-byte block is accepted for PCM too, which moves the data to 46.
  EXPECT_EQ(WavDataOffset(WavHeader(WavFormat{kWavPcm, 8000, 8}, 0, 18), 46), 46u);

  // A copy of the good header with `bytes` written over it at `at`.
  auto with = [&](std::size_t at, std::string bytes) {
    std::string h = good;
    h.replace(at, bytes.size(), bytes);
    return h;
  };
  // Each entry breaks one rule: a wrong magic, sizes reaching past the 48-byte file, an fmt block
  // of 20 bytes, an unknown tag, or two channels. Others have a byte rate unequal to rate × block
  // align, 12 bits, 8 bits with a block of 2, another chunk where data should be, or a head too
  // short for the data chunk header.
  const struct {
    const char* what;
    std::string head;
    uint64_t size;
  } bad[] = {
      {"not RIFF", with(0, "RIFX"), 48},
      {"not WAVE", with(8, "AVI "), 48},
      {"RIFF size beyond the file", good, 47},
      {"data beyond the file", with(40, std::string("\x10\0\0\0", 4)), 48},
      {"fmt of 20 bytes", with(16, std::string("\x14\0\0\0", 4)), 48},
      {"format tag 3", with(20, std::string("\x03\0", 2)), 48},
      {"two channels", with(22, std::string("\x02\0", 2)), 48},
      {"byte rate", with(28, std::string("\x11\x56\0\0", 4)), 48},
      {"12 bits", with(34, std::string("\x0c\0", 2)), 48},
      {"8 bits, block of 2", with(34, std::string("\x08\0", 2)), 48},
      {"no data chunk", with(36, "LIST"), 48},
      {"short", good.substr(0, 30), 48},
  };
  for (const auto& b : bad) EXPECT_FALSE(WavDataOffset(b.head, b.size)) << b.what;
}

TEST(AuHeaderTest, BigEndianFieldsAndChecks) {
  // A header of unknown size; the expected string holds all six big-endian fields.
  const std::string bytes = AuHeaderBytes(AuHeader{24, kAuUnknownSize, kAuLinear16, 8000});
  EXPECT_EQ(bytes, std::string(".snd\0\0\0\x18\xff\xff\xff\xff\0\0\0\x03\0\0\x1f\x40\0\0\0\x01", 24));

  // With the size unknown, any file at least as long as the offset is accepted.
  std::optional<AuHeader> unknown = ReadAuHeader(bytes, 124);
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->encoding, kAuLinear16);
  EXPECT_EQ(unknown->rate, 8000);
  // Offset 32 plus size 100 is exactly the 132-byte file.
  EXPECT_TRUE(ReadAuHeader(AuHeaderBytes(AuHeader{32, 100, kAuMuLaw, 8000}), 132));

  const struct {
    const char* what;
    AuHeader header;
    uint64_t size;
  } bad[] = {
      {"size disagrees with the file", {24, 100, kAuMuLaw, 8000}, 125},
      {"offset past the end", {200, kAuUnknownSize, kAuMuLaw, 8000}, 100},
      {"encoding 27", {24, kAuUnknownSize, 27, 8000}, 100},
      {"rate 0", {24, kAuUnknownSize, kAuLinear8, 0}, 100},
  };
  for (const auto& b : bad) EXPECT_FALSE(ReadAuHeader(AuHeaderBytes(b.header), b.size)) << b.what;
  std::string stereo = bytes;
  // Byte 23 is the low byte of the channel count, the header's last field.
  stereo[23] = 2;
  EXPECT_FALSE(ReadAuHeader(stereo, 124));
  EXPECT_FALSE(ReadAuHeader("RIFF" + bytes.substr(4), 124));
}

}  // namespace
}  // namespace vox
