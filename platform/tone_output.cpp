/*
 * Turns an in-memory WAV image into 16-bit mono at kDeviceRate and plays it. ParseWavImage finds
 * the format and data chunks, and ResampleForDevice mixes the channels and resamples with soxr.
 * Play then writes the result to a PCM device in one block and waits for it to drain, bounded by a
 * deadline. Failures are kept in error_ for ErrorText.
 */
#include "platform/tone_output.h"

#include <soxr.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/pcm_device.h"

namespace platform {
namespace {

std::uint32_t Read32(const unsigned char* p) {
  // The value is little-endian. The top byte is cast before shifting so that bit 31 never passes
  // through a signed int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Read16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// One float per frame, the channels averaged.
std::vector<float> ToMonoFloat(const WavPcm& pcm) {
  // For example, 16-bit stereo gives 16 / 8 * 2 = 4 bytes per frame; the division drops the
  // trailing bytes of a partial frame.
  const std::size_t frame_bytes = static_cast<std::size_t>(pcm.bits / 8 * pcm.channels);
  const std::size_t frames = pcm.bytes / frame_bytes;
  std::vector<float> out(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    const unsigned char* at = pcm.data + f * frame_bytes;
    float sum = 0;
    for (int c = 0; c < pcm.channels; ++c) {
      // 8-bit samples are unsigned around 128 (0 gives -1.0, 255 about 0.99); 16-bit samples are
      // signed and scaled by 32768.
      sum += pcm.bits == 8 ? (at[c] - 128) / 128.0f
                           : static_cast<std::int16_t>(Read16(at + 2 * c)) / 32768.0f;
    }
    out[f] = sum / pcm.channels;
  }
  return out;
}

}  // namespace

std::optional<WavPcm> ParseWavImage(std::span<const unsigned char> image) {
  if (image.size() < 12 || std::memcmp(image.data(), "RIFF", 4) != 0 ||
      std::memcmp(image.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  WavPcm pcm;
  bool have_format = false;
  std::size_t at = 12;
  // Each chunk is an 8-byte header (a four-letter id and a 32-bit length) followed by its body;
  // the loop stops when no whole header is left.
  while (image.size() - at >= 8) {
    const unsigned char* chunk = image.data() + at;
    const std::size_t length = Read32(chunk + 4);
    const std::size_t room = image.size() - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16 || length > room) return std::nullopt;
      const int format = Read16(chunk + 8);
      pcm.channels = Read16(chunk + 10);
      pcm.rate = static_cast<int>(Read32(chunk + 12) & 0x7FFFFFFF);
      pcm.bits = Read16(chunk + 22);
      if (format != 1 || (pcm.bits != 8 && pcm.bits != 16) || pcm.channels < 1 ||
          pcm.channels > 2 || pcm.rate < 1) {
        return std::nullopt;
      }
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_format) return std::nullopt;
      const std::size_t frame_bytes = static_cast<std::size_t>(pcm.bits / 8 * pcm.channels);
      pcm.data = chunk + 8;
      pcm.bytes = std::min(length, room) / frame_bytes * frame_bytes;  // a cut image plays what it has
      return pcm;
    }
    if (length > room) return std::nullopt;
    // For example, a 5-byte chunk at 12 moves at to 12 + 8 + 5 + 1 = 26.
    at += 8 + length + (length & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

std::vector<std::int16_t> ResampleForDevice(const WavPcm& pcm) {
  const std::vector<float> in = ToMonoFloat(pcm);
  const double ratio = static_cast<double>(ToneOutput::kDeviceRate) / pcm.rate;
  // For example, a 220000 Hz image of 22000 frames (0.1 s) gives 22000 * 48000 / 220000 = 4800,
  // and adding 0.5 before truncation rounds it, so 4800 samples.
  std::vector<std::int16_t> out(static_cast<std::size_t>(in.size() * ratio + 0.5));
  if (out.empty()) return out;
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_INT16_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_MQ, 0);
  soxr_error_t failed = nullptr;
  soxr_t resampler =
      soxr_create(pcm.rate, ToneOutput::kDeviceRate, 1, &failed, &io, &quality, nullptr);
  if (failed != nullptr) return {};
  // The whole input, then flushes until the filter has given up its tail.
  std::size_t used = 0;
  std::size_t made = 0;
  failed = soxr_process(resampler, in.data(), in.size(), &used, out.data(), out.size(), &made);
  while (failed == nullptr && made < out.size()) {
    std::size_t more = 0;
    failed = soxr_process(resampler, nullptr, 0, nullptr, out.data() + made, out.size() - made,
                          &more);
    // A flush that yields nothing ends the loop, so output shorter than the estimate stops the
    // flushing.
    if (more == 0) break;
    made += more;
  }
  soxr_delete(resampler);
  // After a soxr error the result is empty; otherwise only the samples made are kept.
  out.resize(failed != nullptr ? 0 : made);
  return out;
}

std::string ToneOutput::DeviceName() {
  const char* name = std::getenv("ORBALINE_ALSA_DEVICE");
  return name != nullptr && *name != '\0' ? name : "default";
}

bool ToneOutput::Fail(std::string text) {
  error_ = std::move(text);
  return false;
}

bool ToneOutput::Play(std::span<const unsigned char> image) {
  error_.clear();
  const std::optional<WavPcm> pcm = ParseWavImage(image);
  if (!pcm) return Fail("not a PCM WAV image");
  const std::vector<std::int16_t> out = ResampleForDevice(*pcm);
  // An empty result, whether from no whole frames or from a resampler error, plays nothing, and
  // Play still answers true.
  if (out.empty()) return true;

  PcmDevice device;
  const std::size_t bytes = out.size() * sizeof(std::int16_t);
  if (device.Open(DeviceName(), kDeviceRate, 16, bytes) != PcmDevice::OpenResult::kOk) {
    return Fail(device.ErrorText());
  }
  if (!device.Write(out.data(), bytes)) return Fail(device.ErrorText());

  // Wait for the device to play it all, but never much longer than the
  // tone lasts: a device that stops its clock must not hang the caller.
  using Clock = std::chrono::steady_clock;
  // For example, 4800 samples give 500 + 4800 * 1000 / 48000 = 600 ms.
  const auto deadline =
      Clock::now() + std::chrono::milliseconds(500 + out.size() * 1000 / kDeviceRate);
  for (;;) {
    const long unplayed = device.UnplayedBytes();
    if (unplayed <= 0 || Clock::now() >= deadline) break;
    // Each sample is two bytes: 9600 unplayed bytes are 4800 samples, or 100 ms, clamped to a 10
    // ms sleep; 20 bytes give 0 ms, raised to 1.
    const long ms = unplayed / 2 * 1000 / kDeviceRate;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp(ms, 1L, 10L)));
  }
  return true;
}

}  // namespace platform
