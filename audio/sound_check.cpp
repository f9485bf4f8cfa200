/*
 * Checks whether a sound file is whole and measures its length, reading by offset through
 * platform::ReadAtFile. A WAV passes when its RIFF chunks reach a "data" chunk that fits in the
 * file, an MP3 when ScanMp3 walks every frame and finds it complete; any other kind passes once it
 * opens non-empty.
 */
#include "audio/sound_check.h"

#include <cstdint>
#include <cstring>

#include "audio/mp3_frames.h"
#include "platform/paths.h"
#include "platform/read_at.h"

namespace audio {
namespace {

uint32_t Little32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t Little16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool HasExtension(const std::string& name, const char* ext) {
  std::string found = platform::ExtensionOf(name);
  for (char& c : found) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return found == ext;
}

struct WavLayout {
  uint32_t byte_rate = 0;
  uint64_t data_offset = 0;
  uint64_t data_size = 0;
};

// Walks the RIFF chunks up to "data"; nullopt when the file is no WAV.
std::optional<WavLayout> ReadWavLayout(const platform::ReadAtFile& file) {
  uint8_t head[12];
  if (file.ReadAt(0, head, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
    return std::nullopt;
  WavLayout layout;
  uint64_t at = 12;
  while (at + 8 <= file.Size()) {
    uint8_t chunk[8];
    if (file.ReadAt(at, chunk, 8) != 8) return std::nullopt;
    const uint32_t size = Little32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      uint8_t fmt[16];
      if (size < 16 || file.ReadAt(at + 8, fmt, 16) != 16) return std::nullopt;
      layout.byte_rate = Little32(fmt + 8);
      if (Little16(fmt + 12) == 0) return std::nullopt;  // no block alignment: no sound format
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // A "data" chunk before any "fmt " leaves byte_rate 0 and is refused, so WavSeconds never
      // divides by zero.
      if (layout.byte_rate == 0) return std::nullopt;
      layout.data_offset = at + 8;
      layout.data_size = size;
      return layout;
    }
    // Chunk bodies are padded to even length: a 17-byte chunk moves the walk 8 + 17 + 1 = 26
    // bytes.
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace

bool SoundFileComplete(const std::string& path, const std::string& kind_name) {
  platform::ReadAtFile file;
  if (file.Open(path) != 0 || file.Size() == 0) return false;
  // The kind comes from kind_name, not from path.
  if (HasExtension(kind_name, ".wav")) {
    const auto layout = ReadWavLayout(file);
    // Data claiming more bytes than the file holds means the file was cut short.
    return layout && layout->data_offset + layout->data_size <= file.Size();
  }
  if (HasExtension(kind_name, ".mp3")) {
    const Mp3Bytes bytes{file.Size(), [&file](uint64_t offset, uint8_t* out, size_t n) {
                           return file.ReadAt(offset, out, n);
                         }};
    return ScanMp3(bytes, Mp3Walk::kAllFrames).Complete();
  }
  return true;
}

std::optional<double> Mp3Seconds(const std::string& path) {
  platform::ReadAtFile file;
  if (file.Open(path) != 0) return std::nullopt;
  const Mp3Bytes bytes{file.Size(), [&file](uint64_t offset, uint8_t* out, size_t n) {
                         return file.ReadAt(offset, out, n);
                       }};
  // Trusts a tag's frame count, so the whole file need not be walked; no frames at all gives
  // nullopt.
  const Mp3Scan scan = ScanMp3(bytes, Mp3Walk::kTrustTag);
  if (scan.frames == 0) return std::nullopt;
  return scan.Seconds();
}

std::optional<double> WavSeconds(const std::string& path) {
  platform::ReadAtFile file;
  if (file.Open(path) != 0) return std::nullopt;
  const auto layout = ReadWavLayout(file);
  if (!layout) return std::nullopt;
  // 16-bit stereo at 44100 Hz has byte rate 176400, so 1764000 data bytes give 10 seconds; the
  // stated size is used even if the file is shorter.
  return static_cast<double>(layout->data_size) / layout->byte_rate;
}

}  // namespace audio
