// Reads a sound file back through sox (tests only): sox turns it into a
// 16-bit WAV of its own, whose rate and samples are returned.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/timed_process.h"

namespace vox {

struct SoxReading {
  bool ok = false;
  int rate = 0;
  std::vector<int16_t> samples;
};

inline bool SoxAvailable() {
  platform::TimedRun run;
  std::string error;
  return platform::RunTimedProcess({"sox", "--version"}, run, error) && run.exit_code == 0;
}

// `type` forces sox's reading of a file without a header ("ul", "al").
inline SoxReading ReadWithSox(const std::string& path, const std::string& type = "",
                              int rate = 0) {
  SoxReading reading;
  const std::string out = path + ".sox.wav";
  std::vector<std::string> argv = {"sox"};
  if (!type.empty()) {
    argv.insert(argv.end(), {"-t", type, "-r", std::to_string(rate), "-c", "1"});
  }
  argv.insert(argv.end(), {path, "-e", "signed-integer", "-b", "16", out});
  platform::TimedRun run;
  std::string error;
  if (!platform::RunTimedProcess(argv, run, error) || run.exit_code != 0) return reading;
  std::ifstream in(out, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // sox writes a plain header: find the data chunk rather than assume 44 bytes.
  const std::size_t data = bytes.find("data", 36);
  if (bytes.size() < 44 || data == std::string::npos) return reading;
  auto le = [&](std::size_t at, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  reading.rate = static_cast<int>(le(24, 4));
  for (std::size_t at = data + 8; at + 1 < bytes.size(); at += 2) {
    reading.samples.push_back(static_cast<int16_t>(le(at, 2)));
  }
  reading.ok = true;
  return reading;
}

}  // namespace vox
