// The book projects' WAV steps, timed in one process: normalising a file
// (both passes, written to a new file) and appending a take to a file in
// place. Prints the wall time in milliseconds.
// Usage: daisy_authoring_bench normalise <in.wav> <out.wav>
//        daisy_authoring_bench append <file.wav> <take.wav>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/daisy/crear/wav.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: daisy_authoring_bench normalise|append <wav> <wav>\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  std::string error;
  bool ok;
  if (std::strcmp(argv[1], "normalise") == 0) {
    ok = app::crear::NormalizarWav(argv[2], argv[3], error) == app::crear::ResultadoNormalizar::kHecho;
  } else {
    ok = app::crear::AnadirWav(argv[2], argv[3], error);
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!ok) {
    std::fprintf(stderr, "failed: %s\n", error.c_str());
    return 1;
  }
  std::printf("%.1f\n", ms);
  return 0;
}
