// Encoder throughput: the converter's MP3 path (liblame_enc.so through the
// late binding, speech buffers of 30 s, the output written to a file) over
// the 16-bit mono PCM of a WAV file. Prints audio seconds per CPU second.
//
//   encoder_bench input.wav output.mp3 [kbit/s] [output Hz]
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "converter/dyna_link.h"
#include "converter/mp3_encoder.h"
#include "platform/output_file.h"

namespace {

// Holds the sample rate from the "fmt " chunk and the 16-bit samples of the "data" chunk.
struct Pcm {
  uint32_t rate = 0;
  std::vector<int16_t> samples;
};

// Walks the RIFF chunks from offset 12. It takes the channel count and rate from "fmt ", then
// returns at "data". It succeeds only if a one-channel "fmt " came before "data".
bool ReadMonoWav(const std::string& path, Pcm& pcm) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0) return false;
  uint16_t channels = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size;
    std::memcpy(&size, b.data() + at + 4, 4);
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
      std::memcpy(&channels, b.data() + at + 10, 2);
      std::memcpy(&pcm.rate, b.data() + at + 12, 4);
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      // Clamps the declared data size to the bytes present. A declared 1000 with only 600 bytes
      // left gives 300 samples instead of reading past the buffer.
      size = static_cast<uint32_t>(std::min<size_t>(size, b.size() - at - 8));
      // An odd byte count drops its last byte: 601 bytes give 300 samples.
      pcm.samples.resize(size / 2);
      std::memcpy(pcm.samples.data(), b.data() + at + 8, pcm.samples.size() * 2);
      return channels == 1 && pcm.rate != 0;
    }
    // Chunks are padded to even length, so a 9-byte chunk advances the walk by 8 + 9 + 1 = 18.
    at += 8 + size + (size & 1);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: encoder_bench input.wav output.mp3 [kbit/s] [output Hz]\n";
    return 2;
  }
  Pcm pcm;
  if (!ReadMonoWav(argv[1], pcm)) {
    std::cerr << "not a 16-bit mono WAV file: " << argv[1] << "\n";
    return 1;
  }
  const int kbps = argc > 3 ? std::stoi(argv[3]) : 32;
  const int out_rate = argc > 4 ? std::stoi(argv[4]) : 0;
  try {
    std::string library_path = std::string(ORB_BIN_DIR) + "/liblame_enc.so";
    converter::DynaLink library(library_path);
    converter::Mp3Encoder encoder(library, {static_cast<int>(pcm.rate), out_rate, kbps, true, 2026});
    // The CPU clock starts before Initialise, so encoder set-up counts in the figure.
    std::clock_t start = std::clock();
    const auto& sizes = encoder.Initialise();
    platform::OutputFile file;
    if (!file.Create(argv[2])) throw converter::FileWriteError(argv[2], file.ErrorCode());
    encoder.BeginFile(file, 1);
    // Feeds whole buffers and a shorter last one: 70000 samples in 30000-sample buffers go as
    // 30000, 30000, 10000.
    for (size_t at = 0; at < pcm.samples.size(); at += sizes.buffer_samples) {
      size_t n = std::min<size_t>(sizes.buffer_samples, pcm.samples.size() - at);
      if (encoder.Encode(pcm.samples.data() + at, n).kind != converter::EncodeOutcome::kOk)
        throw converter::Mp3EncoderError(-1);
      // Each block's encoded output is written before the next Encode call.
      if (int error = encoder.WriteEncoded()) throw converter::FileWriteError(argv[2], error);
    }
    if (int error = encoder.Finish(true)) throw converter::FileWriteError(argv[2], error);
    double cpu = double(std::clock() - start) / CLOCKS_PER_SEC;
    // Audio seconds are samples over rate: 441000 samples at 22050 Hz make 20 s.
    double audio = double(pcm.samples.size()) / pcm.rate;
    std::printf("liblame_enc: %.1f s of audio in %.3f CPU s = %.0f audio s per CPU s\n", audio, cpu,
                audio / cpu);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
