/*
 * Supports tests that check encoded MP3 output: DecodeMp3 runs the lame tool to decode into a WAV
 * file beside the MP3, reads it back and removes it, and ParseWav fills DecodedAudio from the
 * file's RIFF chunks. ToneShare measures one frequency's share of the signal with the Goertzel
 * recurrence, Tone builds sine test signals, and MakeTempFolder gives each test a scratch folder.
 */
#include "encoder/decoded_mp3.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>

namespace encoder_testing {
namespace {

uint32_t Read32(const std::vector<char>& b, size_t at) {
  uint32_t v;
  // memcpy reads a possibly unaligned value without undefined behaviour.
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

uint16_t Read16(const std::vector<char>& b, size_t at) {
  uint16_t v;
  std::memcpy(&v, b.data() + at, 2);
  return v;
}

void ParseWav(const std::vector<char>& bytes, DecodedAudio& audio) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) {
    audio.error = "not a WAV file";
    return;
  }
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    uint32_t size = Read32(bytes, at + 4);
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && at + 24 <= bytes.size()) {
      // Channels lie 10 bytes into the chunk and the rate 12: after the 8-byte chunk header and
      // the 2-byte format tag.
      audio.channels = Read16(bytes, at + 10);
      audio.sample_rate = Read32(bytes, at + 12);
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      // The declared size is clamped to the bytes actually present, so a short file yields fewer
      // samples rather than a read past the end.
      size_t available = std::min<size_t>(size, bytes.size() - at - 8);
      audio.samples.resize(available / 2);
      std::memcpy(audio.samples.data(), bytes.data() + at + 8, audio.samples.size() * 2);
      // Success needs the fmt chunk to come before data; otherwise the rate is still 0.
      audio.ok = audio.sample_rate != 0;
      if (!audio.ok) audio.error = "no format chunk";
      return;
    }
    // Chunks are padded to an even size: a 5-byte chunk advances 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  audio.error = "no data chunk";
}

}  // namespace

DecodedAudio DecodeMp3(const std::string& mp3_path) {
  DecodedAudio audio;
  std::string wav = mp3_path + ".decoded.wav";
  // Decoding to a file: through a pipe the tool writes a bogus data length.
  std::string command = "lame --silent --decode '" + mp3_path + "' '" + wav + "' 2>/dev/null";
  // Any nonzero status, including a shell that cannot find lame, counts as failure.
  if (std::system(command.c_str()) != 0) {
    audio.error = "lame --decode failed";
    return audio;
  }
  std::ifstream in(wav, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(wav);
  ParseWav(bytes, audio);
  return audio;
}

double ToneShare(const std::vector<int16_t>& samples, uint32_t sample_rate, double frequency) {
  // The Goertzel coefficient 2cos(2πf/fs); for f = fs/4 it is 0.
  double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / sample_rate);
  double s1 = 0, s2 = 0, total = 0;
  for (int16_t sample : samples) {
    double s0 = sample + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
    total += static_cast<double>(sample) * sample;
  }
  // Silence returns 0 rather than dividing by zero.
  if (total == 0) return 0;
  double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  // A pure tone of n samples has Goertzel power n/2 times its total power.
  return power / (total * samples.size() / 2.0);
}

std::vector<int16_t> Tone(double frequency, uint32_t sample_rate, size_t count, double amplitude) {
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i)
    samples[i] = static_cast<int16_t>(
        std::lround(amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / sample_rate)));
  return samples;
}

std::string MakeTempFolder(const std::string& stem) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   (stem + "-" + std::to_string(random()));
    // create_directory returns false when the name already exists, so a clash tries another random
    // name; after 100 clashes the answer is empty.
    if (std::filesystem::create_directory(folder)) return folder.string();
  }
  return {};
}

}  // namespace encoder_testing
