// First-audio latency of the speech library against espeak-ng on its own, in
// one run: the time from handing over "1 2 3." to the first block of samples
// a client receives.
//
//   first_audio_latency [runs]
//
// The library: an instance on Spanish (language 2.0) at 11025 Hz whose output
// goes to a client buffer of 100 ms; timed from voxAddText + voxSynthesize to
// the first sample-buffer message, which arrives inside voxSynchronize.
// espeak-ng: initialised for synchronous output with 100 ms per callback,
// voice "es"; timed from espeak_Synth to its first callback with samples.
// espeak-ng keeps one engine per process and the library's Spanish module
// uses it too, so espeak-ng alone is measured in a child process of this
// same program ("--espeak <result file>"). Each side is warmed up once, then
// the median of the runs is printed, with the ratio library / espeak-ng.
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/program_folder.h"
#include "platform/timed_process.h"
#include "speech/vox.h"

namespace {

using Clock = std::chrono::steady_clock;

const char kText[] = "1 2 3.";
constexpr int kDefaultRuns = 15;
constexpr int kBufferMs = 100;
constexpr int kLibraryRate = 11025;
constexpr int kSpanish = 0x20000;  // language 2, dialect 0
constexpr int kParamRate = 5;
constexpr int kParamLanguage = 9;

double MedianMs(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// ---- espeak-ng alone ----------------------------------------------------

struct EspeakRun {
  Clock::time_point start;
  bool first_seen = false;
  double first_ms = 0;
  int first_samples = 0;
};

int OnEspeakSamples(short*, int count, espeak_EVENT* events) {
  auto* run = static_cast<EspeakRun*>(events ? events->user_data : nullptr);
  if (run && count > 0 && !run->first_seen) {
    run->first_ms = MsSince(run->start);
    run->first_samples = count;
    run->first_seen = true;
  }
  return 0;
}

bool MeasureEspeakOnce(double& ms, int& samples) {
  EspeakRun run;
  run.start = Clock::now();
  const espeak_ERROR result = espeak_Synth(kText, sizeof kText, 0, POS_CHARACTER, 0,
                                           espeakCHARS_AUTO, nullptr, &run);
  ms = run.first_ms;
  samples = run.first_samples;
  return result == EE_OK && run.first_seen;
}

// Writes the per-run figures, one a line, to `result_file`.
int EspeakChild(const std::string& result_file, int runs) {
  const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kBufferMs, nullptr, 0);
  if (rate <= 0 || espeak_SetVoiceByName("es") != EE_OK) {
    std::fprintf(stderr, "espeak-ng cannot speak Spanish here\n");
    return 1;
  }
  espeak_SetSynthCallback(&OnEspeakSamples);
  std::ofstream out(result_file);
  double ms = 0;
  int samples = 0;
  if (!MeasureEspeakOnce(ms, samples)) return 1;  // warm-up
  for (int i = 0; i < runs; ++i) {
    if (!MeasureEspeakOnce(ms, samples)) return 1;
    out << ms << ' ' << samples << '\n';
  }
  espeak_Terminate();
  return out ? 0 : 1;
}

bool MeasureEspeak(int runs, std::vector<double>& figures, int& samples) {
  const std::string result_file =
      (std::filesystem::temp_directory_path() /
       ("first_audio_latency." + std::to_string(std::random_device{}())))
          .string();
  platform::TimedRun run;
  std::string error;
  const bool ran = platform::RunTimedProcess(
      {platform::ExecutablePath(), "--espeak", result_file, std::to_string(runs)}, run, error);
  std::ifstream in(result_file);
  for (double ms; in >> ms >> samples;) figures.push_back(ms);
  std::remove(result_file.c_str());
  if (!ran || run.exit_code != 0 || figures.size() != static_cast<size_t>(runs)) {
    std::fprintf(stderr, "espeak-ng measurement failed %s\n", error.c_str());
    return false;
  }
  return true;
}

// ---- the speech library -------------------------------------------------

struct LibraryClient {
  Clock::time_point start;
  bool first_seen = false;
  double first_ms = 0;
  int first_samples = 0;
  std::vector<int16_t> buffer = std::vector<int16_t>(kLibraryRate * kBufferMs / 1000);

  static int Callback(VoxHandle, int message, intptr_t lParam, void* data) {
    auto* client = static_cast<LibraryClient*>(data);
    if (message == MsgSampleBuffer && lParam > 0 && !client->first_seen) {
      client->first_ms = MsSince(client->start);
      client->first_samples = static_cast<int>(lParam);
      client->first_seen = true;
    }
    return DataProcessed;
  }
};

bool MeasureLibraryOnce(VoxHandle handle, LibraryClient& client, double& ms) {
  client.first_seen = false;
  client.start = Clock::now();
  const bool spoken =
      voxAddText(handle, kText) && voxSynthesize(handle) && voxSynchronize(handle);
  ms = client.first_ms;
  return spoken && client.first_seen;
}

bool MeasureLibrary(int runs, std::vector<double>& figures, int& samples) {
  VoxHandle handle = voxNew();
  if (!handle) {
    std::fprintf(stderr, "voxNew failed: no vox.ini beside libvox.so?\n");
    return false;
  }
  LibraryClient client;
  voxRegisterCallback(handle, &LibraryClient::Callback, &client);
  const bool set_up =
      voxSetParam(handle, kParamLanguage, kSpanish) >= 0 &&
      voxSetParam(handle, kParamRate, 1) >= 0 && voxCopyVoice(handle, 1, 0) &&
      voxSetOutputBuffer(handle, static_cast<int>(client.buffer.size()), client.buffer.data());
  if (!set_up) std::fprintf(stderr, "the library refused the Spanish client-buffer set-up\n");
  double ms = 0;
  bool ok = set_up && MeasureLibraryOnce(handle, client, ms);  // warm-up: loads the module
  for (int i = 0; ok && i < runs; ++i) {
    ok = MeasureLibraryOnce(handle, client, ms);
    figures.push_back(ms);
  }
  samples = client.first_samples;
  if (!ok) std::fprintf(stderr, "the library failed (status %d)\n", voxProgStatus(handle));
  voxDelete(handle);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--espeak")
    return EspeakChild(argv[2], std::atoi(argv[3]));
  const int runs = argc > 1 ? std::atoi(argv[1]) : kDefaultRuns;
  if (runs <= 0) {
    std::fprintf(stderr, "usage: first_audio_latency [runs]\n");
    return 2;
  }
  std::vector<double> espeak;
  std::vector<double> library;
  int espeak_samples = 0;
  int library_samples = 0;
  if (!MeasureEspeak(runs, espeak, espeak_samples) ||
      !MeasureLibrary(runs, library, library_samples))
    return 1;
  const double espeak_ms = MedianMs(espeak);
  const double library_ms = MedianMs(library);
  std::printf("first audio of \"%s\", median of %d runs (min .. max)\n", kText, runs);
  std::printf("  espeak-ng alone : %7.2f ms (%.2f .. %.2f), first block %d samples at 22050 Hz\n",
              espeak_ms, *std::min_element(espeak.begin(), espeak.end()),
              *std::max_element(espeak.begin(), espeak.end()), espeak_samples);
  std::printf("  speech library  : %7.2f ms (%.2f .. %.2f), first block %d samples at %d Hz\n",
              library_ms, *std::min_element(library.begin(), library.end()),
              *std::max_element(library.begin(), library.end()), library_samples, kLibraryRate);
  std::printf("  ratio library / espeak-ng: %.2f\n", espeak_ms > 0 ? library_ms / espeak_ms : 0);
  return 0;
}
