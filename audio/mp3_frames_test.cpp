/*
 * Tests the header reader on hand-written four-byte headers and the stream scan on streams built
 * in memory from one frame shape: an ID3v2 tag before the frames, junk between them, an Info frame
 * with and without the encoder's extension, a stream cut mid-frame, and bytes holding no MP3.
 */
#include "audio/mp3_frames.h"

#include <gtest/gtest.h>

#include <string>

namespace audio {
namespace {

// MPEG 2 layer III, 22050 Hz, 32 kbit/s, mono: 104-byte frames of 576 samples.
std::string Frame32k(bool padded = false) {
  // 72 × 32000 / 22050 = 104.49 bytes, truncated to 104; the padding flag, the one bit in which
  // 0x42 differs from 0x40, adds a byte.
  std::string frame(padded ? 105 : 104, '\0');
  frame[0] = '\xFF';
  frame[1] = '\xF3';
  frame[2] = padded ? '\x42' : '\x40';
  frame[3] = '\xC0';
  return frame;
}

std::string Frames(int count) {
  std::string out;
  // Frames 0, 3, 6 and so on are padded, so lengths vary and the walk must take each frame's
  // length from its own header: Frames(4) is 105 + 104 + 104 + 105 = 418 bytes.
  for (int i = 0; i < count; ++i) out += Frame32k(i % 3 == 0);
  return out;
}

// A first frame carrying an Info tag that states `count` frames.
std::string InfoFrame(uint32_t count) {
  std::string frame = Frame32k();
  // The tag begins after the 4-byte header and the 9 bytes of side information of an MPEG 2 mono
  // layer III frame.
  frame.replace(4 + 9, 4, "Info");
  // Only the lowest flag is set: a frame count follows and nothing else, so the extension can
  // start right after it.
  frame.replace(4 + 9 + 4, 4, std::string("\0\0\0\x01", 4));
  const char c[4] = {static_cast<char>(count >> 24), static_cast<char>(count >> 16), static_cast<char>(count >> 8),
                     static_cast<char>(count)};
  frame.replace(4 + 9 + 8, 4, std::string(c, 4));
  return frame;
}

std::string Id3v2(int body) {
  std::string tag = "ID3\x03";
  tag += std::string("\0\0", 2);
  // Four 7-bit groups, high first: 300 becomes 00 00 02 2C.
  tag += static_cast<char>((body >> 21) & 0x7F);
  tag += static_cast<char>((body >> 14) & 0x7F);
  tag += static_cast<char>((body >> 7) & 0x7F);
  tag += static_cast<char>(body & 0x7F);
  // A body full of bytes that look like frame syncs must not be counted.
  return tag + std::string(body, '\xFF');
}

Mp3Scan Scan(const std::string& bytes, Mp3Walk walk = Mp3Walk::kAllFrames) {
  return ScanMp3(Mp3BytesOf(bytes), walk);
}

TEST(Mp3FrameHeader, ReadsEachVersionAndLayer) {
  struct Case {
    const char* bytes;
    int version, layer, kbps, rate, samples, length;
  } cases[] = {
      {"\xFF\xFB\x90\x00", 1, 3, 128, 44100, 1152, 417},  // MPEG 1 layer III
      {"\xFF\xFB\x92\x00", 1, 3, 128, 44100, 1152, 418},  // padded
      {"\xFF\xFD\x94\x00", 1, 2, 160, 48000, 1152, 480},  // MPEG 1 layer II
      {"\xFF\xFF\x10\x00", 1, 1, 32, 44100, 384, 32},     // MPEG 1 layer I
      {"\xFF\xF3\x10\xC0", 2, 3, 8, 22050, 576, 26},      // MPEG 2, 8 kbit/s mono
      {"\xFF\xE3\x18\xC0", 25, 3, 8, 8000, 576, 72},      // MPEG 2.5, 8 kHz
  };
  for (const Case& c : cases) {
    const auto h = ParseMp3FrameHeader(reinterpret_cast<const uint8_t*>(c.bytes));
    ASSERT_TRUE(h) << c.version << "/" << c.layer;
    EXPECT_EQ(h->version, c.version);
    EXPECT_EQ(h->layer, c.layer);
    EXPECT_EQ(h->bitrate_kbps, c.kbps);
    EXPECT_EQ(h->sample_rate, c.rate);
    EXPECT_EQ(h->samples, c.samples);
    EXPECT_EQ(h->length, c.length);
  }
}

TEST(Mp3FrameHeader, RefusesReservedAndFreeFormat) {
  for (const char* bytes : {"\xFE\xFB\x90\x00",    // no sync
                            "\xFF\xEB\x90\x00",    // reserved version
                            "\xFF\xF9\x90\x00",    // reserved layer
                            "\xFF\xFB\xF0\x00",    // bad bit rate
                            "\xFF\xFB\x00\x00",    // free format
                            "\xFF\xFB\x9C\x00"}) {  // reserved sample rate
    EXPECT_FALSE(ParseMp3FrameHeader(reinterpret_cast<const uint8_t*>(bytes))) << std::hex << int(bytes[1] & 0xFF);
  }
}

TEST(Mp3Scan, CountsFramesAfterAnId3TagAndAcrossJunk) {
  // The 128 bytes from "TAG" end the stream; expecting 50 frames and Complete() shows they count
  // neither as a frame nor as one cut short.
  const std::string stream = Id3v2(300) + Frames(40) + "junk between frames" + Frames(10) + "TAG" + std::string(125, 'x');
  const Mp3Scan scan = Scan(stream);
  EXPECT_EQ(scan.frames, 50u);
  EXPECT_EQ(scan.sample_rate, 22050);
  EXPECT_DOUBLE_EQ(scan.Seconds(), 50 * 576 / 22050.0);
  EXPECT_TRUE(scan.Complete());
}

TEST(Mp3Scan, TrustsTheInfoCountOrWalksEveryFrame) {
  const std::string whole = InfoFrame(30) + Frames(30);
  const std::string cut = InfoFrame(30) + Frames(12);

  // Only 12 sound frames follow, yet kTrustTag reports the stated 30.
  const Mp3Scan quick = Scan(cut, Mp3Walk::kTrustTag);
  EXPECT_TRUE(quick.from_tag);
  EXPECT_EQ(quick.frames, 30u);

  const Mp3Scan walked_whole = Scan(whole);
  EXPECT_EQ(walked_whole.frames, 30u);  // the Info frame is no sound
  EXPECT_TRUE(walked_whole.Complete());

  const Mp3Scan walked_cut = Scan(cut);
  EXPECT_EQ(walked_cut.frames, 12u);
  EXPECT_EQ(walked_cut.tag_frames, 30u);
  EXPECT_FALSE(walked_cut.Complete());
}

TEST(Mp3Scan, LeavesOutTheSilenceTheEncoderStates) {
  std::string info = InfoFrame(40);
  // The encoder's extension right after the count: delay 576, padding 1000.
  std::string ext = "LAME3.100" + std::string(12, '\0');
  ext += static_cast<char>(576 >> 4);
  ext += static_cast<char>(((576 & 0x0F) << 4) | (1000 >> 8));
  ext += static_cast<char>(1000 & 0xFF);
  // Delay and padding are two 12-bit values packed into three bytes: 576 and 1000 give 0x24, 0x03,
  // 0xE8.
  info.replace(4 + 9 + 12, ext.size(), ext);
  for (Mp3Walk walk : {Mp3Walk::kTrustTag, Mp3Walk::kAllFrames}) {
    const Mp3Scan scan = Scan(info + Frames(40), walk);
    EXPECT_EQ(scan.frames, 40u);
    // (23040 − 576 − 1000) / 22050 ≈ 0.973 s, the same in both walks.
    EXPECT_DOUBLE_EQ(scan.Seconds(), (40 * 576 - 576 - 1000) / 22050.0);
  }
}

TEST(Mp3Scan, ALastFrameCutShortIsNotComplete) {
  const std::string stream = Frames(20);
  // The cut leaves 74 of the last frame's 104 bytes, so 19 whole frames remain.
  const Mp3Scan scan = Scan(stream.substr(0, stream.size() - 30));
  EXPECT_EQ(scan.frames, 19u);
  EXPECT_TRUE(scan.last_frame_cut);
  EXPECT_FALSE(scan.Complete());
}

TEST(Mp3Scan, NoFramesInOtherBytes) {
  // The 0xFF run has syncs everywhere, but its third byte gives the bit rate index of the "bad bit
  // rate" case, so no header is valid.
  for (const std::string& bytes : {std::string(), std::string("hello\n"), std::string(5000, '\xFF'),
                                   std::string("RIFF\x24\0\0\0WAVEfmt ", 16)}) {
    const Mp3Scan scan = Scan(bytes);
    EXPECT_EQ(scan.frames, 0u);
    EXPECT_FALSE(scan.Complete());
    EXPECT_EQ(scan.Seconds(), 0.0);
  }
}

}  // namespace
}  // namespace audio
