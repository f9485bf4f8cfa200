#include "audio/make_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/tone_output.h"

namespace audio {
namespace {

constexpr double kHighestHz = 100000.0;

// The shape value of sample `i` for wave form `form` (1..10): forms come in
// pairs that share a shape and differ only in their envelope.
double Shape(int form, int i) {
  const double s = std::sin(2.0 * std::numbers::pi * i / kSamplesPerPeriod);
  switch ((form + 1) / 2) {
    case 1: return s;
    case 2: return s >= 0 ? 0.9 : -0.9;
    case 3: return s > 0.5 ? -0.5 : 0.5;
    case 4:
      if (s > 0.1) return 0.5;
      if (s > -0.1) return -0.5;
      return s;
    default: return std::round(s);
  }
}

void Put16(std::vector<unsigned char>& out, std::uint16_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void PutTag(std::vector<unsigned char>& out, const char (&tag)[5]) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<unsigned char> MakeSoundImage(int wave_form, double hz, int volume) {
  if (!(hz >= 0.5 && hz <= kHighestHz)) return {};  // also refuses NaN
  const int form = std::clamp(wave_form, 1, 10);
  const int full = std::clamp(volume, 1, 5) * 10 + 14;
  const std::uint32_t rate = static_cast<std::uint32_t>(std::lround(hz)) * kSamplesPerPeriod;
  const std::uint32_t n = rate / 33;

  std::vector<unsigned char> wav;
  wav.reserve(46 + n);
  PutTag(wav, "RIFF");
  Put32(wav, 38 + n);
  PutTag(wav, "WAVE");
  PutTag(wav, "fmt ");
  Put32(wav, 18);
  Put16(wav, 1);     // linear PCM
  Put16(wav, 1);     // mono
  Put32(wav, rate);
  Put32(wav, rate);  // bytes per second: one byte per sample
  Put16(wav, 1);     // block alignment
  Put16(wav, 8);     // bits per sample
  Put16(wav, 0);     // no extra format bytes
  PutTag(wav, "data");
  Put32(wav, n);

  const bool swells = form % 2 == 0;
  int amplitude = swells ? 0 : full;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (i % 22 == 0) {
      if (swells || amplitude < 1) {
        amplitude = std::min(amplitude + 1, full);
      } else {
        --amplitude;
      }
    }
    const double value = amplitude * Shape(form, static_cast<int>(i));
    wav.push_back(static_cast<unsigned char>(static_cast<int>(std::trunc(value)) + 127));
  }
  return wav;
}

bool MakeSound(int wave_form, double hz, int volume) {
  const std::vector<unsigned char> wav = MakeSoundImage(wave_form, hz, volume);
  if (wav.empty()) return false;
  platform::ToneOutput output;
  return output.Play(wav);
}

}  // namespace audio
