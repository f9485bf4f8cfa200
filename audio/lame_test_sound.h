// A sound made for tests: a PCM RIFF WAV of a sine tone (tests only).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace audio {

inline std::vector<unsigned char> SineWav(double seconds, int rate = 22050, double hz = 440.0) {
  // Whole samples are kept; for example 2.0 s at 22050 Hz gives 44100 samples and 88200 data
  // bytes.
  const uint32_t samples = static_cast<uint32_t>(seconds * rate);
  const uint32_t data = samples * 2;
  std::vector<unsigned char> out;
  out.reserve(44 + data);
  auto put32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto put16 = [&out](uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
  };
  auto text = [&out](const char* s) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(s[i]));
  };
  text("RIFF");
  // The RIFF size counts everything after its own 8 bytes: the 44-byte header minus 8, plus the
  // data.
  put32(36 + data);
  text("WAVE");
  text("fmt ");
  put32(16);
  put16(1);
  put16(1);
  put32(static_cast<uint32_t>(rate));
  // 16-bit mono: 2 bytes per sample, so the byte rate is rate × 2 and the block alignment is 2.
  put32(static_cast<uint32_t>(rate) * 2);
  put16(2);
  put16(16);
  text("data");
  put32(data);
  for (uint32_t i = 0; i < samples; ++i)
    put16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * hz * i / rate))));
  return out;
}

}  // namespace audio
