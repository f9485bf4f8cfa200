// The cue tone device: plays a PCM WAV image held in memory, synchronously,
// on the ALSA device named by ORBALINE_ALSA_DEVICE ("default" when unset or
// empty). Cue tone images carry rates no device takes (a 4000 Hz tone is a
// 220 kHz image), so every image is resampled to kDeviceRate first, keeping
// its duration. A missing or failing device makes Play answer false at once:
// the caller stays silent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The PCM data of a WAV image: linear PCM, 8-bit unsigned or 16-bit signed,
// one or two channels. `data` points into the image.
struct WavPcm {
  int rate = 0;
  int bits = 0;
  int channels = 0;
  const unsigned char* data = nullptr;
  std::size_t bytes = 0;  // whole frames only
};

// Reads the "fmt " and "data" chunks of a RIFF WAVE image; nothing for an
// image that is not one of the formats above or is cut short.
std::optional<WavPcm> ParseWavImage(std::span<const unsigned char> image);

// The samples of `pcm` as 16-bit mono at ToneOutput::kDeviceRate, the
// channels mixed, lasting as long as the original (to a sample).
std::vector<std::int16_t> ResampleForDevice(const WavPcm& pcm);

class ToneOutput {
 public:
  static constexpr int kDeviceRate = 48000;

  // The ALSA name the tones go to.
  static std::string DeviceName();

  // Plays `image` and returns once the device has played it (a device
  // without a clock, such as "null", returns as soon as it took the data).
  bool Play(std::span<const unsigned char> image);

  const std::string& ErrorText() const { return error_; }

 private:
  bool Fail(std::string text);

  std::string error_;
};

}  // namespace platform
