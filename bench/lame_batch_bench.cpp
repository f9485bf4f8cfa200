// Driver of lame_batch.sh. Two modes:
//   lame_batch_bench reduce <origin> <program folder>
//     reduces the origin's MP3 files with the program's batch (one lame at
//     a time, each end taken at once) into <program folder>/Temp; prints
//     the milliseconds and the number of failures.
//   lame_batch_bench length <folder>
//     reads the length of every MP3 file of the folder from its frames;
//     prints the milliseconds and the total seconds.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/core/background_wait.h"
#include "app/core/orbaline_error.h"
#include "app/jobs/reducir_mp3.h"
#include "audio/cue_service.h"
#include "audio/sound_check.h"
#include "platform/mask.h"
#include "platform/paths.h"

namespace {

long long Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

int Reduce(const std::string& origin, const std::string& program) {
  app::Ajustes ajustes;
  audio::CueService cues{audio::CueSettings{}};
  app::JoiningWaiter waiter;
  app::ServiciosTrabajo servicios;
  servicios.layout = app::ProgramLayout::For(program);
  servicios.ajustes = &ajustes;
  servicios.cues = &cues;
  servicios.waiter = &waiter;
  servicios.programas.lame = "lame";
  const auto start = std::chrono::steady_clock::now();
  int failures = 0;
  try {
    app::ReducirTamMP3(servicios, origin, 0);
  } catch (const app::OrbalineError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    failures = 1;
  }
  std::printf("%lld %d\n", Since(start), failures);
  return 0;
}

int Length(const std::string& folder) {
  const auto start = std::chrono::steady_clock::now();
  double total = 0;
  for (const std::string& name : platform::ListMatching(folder, "*.mp3"))
    total += audio::Mp3Seconds(platform::JoinPath(folder, name)).value_or(0.0);
  std::printf("%lld %.3f\n", Since(start), total);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "reduce") == 0) return Reduce(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "length") == 0) return Length(argv[2]);
  std::fprintf(stderr, "usage: lame_batch_bench reduce <origin> <program folder> | length <folder>\n");
  return 2;
}
