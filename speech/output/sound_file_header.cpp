/*
 * Builds and checks the headers of WAV and AU files. WavHeader and AuHeaderBytes write
 * little-endian and big-endian fields through PutLe and PutBe. WavDataOffset and ReadAuHeader read
 * an existing header back through GetLe and GetBe. They accept it only for one channel, a known
 * coding and sizes that fit within the file. The readers work from the file's first bytes and its
 * length alone.
 */
#include "speech/output/sound_file_header.h"

namespace vox {
namespace {

void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutBe(std::string& out, uint32_t value) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint32_t GetLe(std::string_view in, std::size_t at, int bytes) {
  uint32_t value = 0;
  // Assembles from the last byte down, so the first byte ends up lowest: bytes 10 27 read as
  // 0x2710.
  for (int i = bytes - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(in[at + i]);
  }
  return value;
}

uint32_t GetBe(std::string_view in, std::size_t at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(in[at + i]);
  return value;
}

}  // namespace

std::string WavHeader(const WavFormat& format, uint32_t dataBytes, int fmtSize) {
  const bool companded = format.tag != kWavPcm;
  if (fmtSize != 16 && fmtSize != 18) fmtSize = companded ? 18 : 16;
  // Companded data is one byte a sample, whatever bits the format asks for.
  const int bits = companded ? 8 : format.bits;
  const uint32_t blockAlign = static_cast<uint32_t>(bits / 8);
  std::string out = "RIFF";
  // The RIFF size counts everything after its own 8 bytes: "WAVE", the 8-byte fmt chunk header,
  // the fmt block and the 8-byte data chunk header. With a 16-byte block and 1000 data bytes it is
  // 1036, and the whole header is 28 + fmtSize bytes (44 or 46).
  PutLe(out, static_cast<uint32_t>(fmtSize) + dataBytes + 20, 4);
  out += "WAVEfmt ";
  PutLe(out, static_cast<uint32_t>(fmtSize), 4);
  PutLe(out, static_cast<uint32_t>(format.tag), 2);
  PutLe(out, 1, 2);
  PutLe(out, static_cast<uint32_t>(format.rate), 4);
  PutLe(out, static_cast<uint32_t>(format.rate) * blockAlign, 4);
  PutLe(out, blockAlign, 2);
  PutLe(out, static_cast<uint32_t>(bits), 2);
  // The 18-byte block adds an extra-size field of 0.
  if (fmtSize == 18) PutLe(out, 0, 2);
  out += "data";
  PutLe(out, dataBytes, 4);
  return out;
}

std::optional<std::size_t> WavDataOffset(std::string_view head, uint64_t fileSize) {
  if (head.size() < 20 || head.substr(0, 4) != "RIFF" || head.substr(8, 8) != "WAVEfmt ") {
    return std::nullopt;
  }
  // The RIFF size plus its own 8 bytes must fit within the file.
  if (static_cast<uint64_t>(GetLe(head, 4, 4)) + 8 > fileSize) return std::nullopt;
  const uint32_t fmtSize = GetLe(head, 16, 4);
  if (fmtSize != 16 && fmtSize != 18) return std::nullopt;
  const std::size_t dataTag = 20 + fmtSize;
  // Checked before any field past byte 20 is read, so every GetLe below stays within `head`; the
  // data chunk must follow the fmt block directly.
  if (head.size() < dataTag + 8) return std::nullopt;
  const uint32_t tag = GetLe(head, 20, 2);
  const uint32_t channels = GetLe(head, 22, 2);
  const uint32_t rate = GetLe(head, 24, 4);
  const uint32_t byteRate = GetLe(head, 28, 4);
  const uint32_t blockAlign = GetLe(head, 32, 2);
  const uint32_t bits = GetLe(head, 34, 2);
  if (tag != kWavPcm && tag != kWavALaw && tag != kWavMuLaw) return std::nullopt;
  if (channels != 1 || byteRate != rate * blockAlign) return std::nullopt;
  // Example: 16 bits at 11025 Hz needs block align 2 and byte rate 22050.
  if (!((bits == 8 && blockAlign == 1) || (bits == 16 && blockAlign == 2))) return std::nullopt;
  if (head.substr(dataTag, 4) != "data") return std::nullopt;
  const uint64_t dataOffset = dataTag + 8;
  // Summed in 64 bits, so a large data size cannot wrap below the file length.
  if (dataOffset + GetLe(head, dataTag + 4, 4) > fileSize) return std::nullopt;
  return static_cast<std::size_t>(dataOffset);
}

std::string AuHeaderBytes(const AuHeader& header) {
  std::string out = ".snd";
  PutBe(out, header.offset);
  PutBe(out, header.size);
  PutBe(out, static_cast<uint32_t>(header.encoding));
  PutBe(out, static_cast<uint32_t>(header.rate));
  PutBe(out, 1);
  return out;
}

std::optional<AuHeader> ReadAuHeader(std::string_view head, uint64_t fileSize) {
  if (head.size() < 24 || head.substr(0, 4) != ".snd") return std::nullopt;
  AuHeader header;
  header.offset = GetBe(head, 4);
  header.size = GetBe(head, 8);
  header.encoding = static_cast<int>(GetBe(head, 12));
  header.rate = static_cast<int>(GetBe(head, 16));
  const uint32_t channels = GetBe(head, 20);
  // The data can start neither inside the 24-byte header nor beyond the file.
  if (header.offset < 24 || header.offset > fileSize) return std::nullopt;
  // Example: offset 32 with size 100 fits a 132-byte file, but size 100 at offset 24 does not fit
  // 125 bytes.
  if (header.size != kAuUnknownSize && header.offset + uint64_t{header.size} != fileSize) {
    return std::nullopt;
  }
  if (header.encoding < kAuMuLaw || header.encoding > kAuLinear16) return std::nullopt;
  if (header.rate == 0 || channels != 1) return std::nullopt;
  return header;
}

}  // namespace vox
