// Throughput of the Spanish engine module against the espeak-ng program on
// the same text, in one run: audio seconds produced per processor second,
// the module at 11025 Hz (resampled) and `espeak-ng -w` at its own 22050 Hz,
// given the voice, speed, pitch, amplitude and word gap the module speaks
// with, so that both produce the same speech.
//
//   espeak_throughput [text file in Windows-1252] [bytes to use]
//
// Without a file it reads the Spanish novel of the shared corpus. Prints both
// figures and their ratio; exits 1 when the module reaches less than 0.9 of
// the program's throughput.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engines/common/engine_driver.h"
#include "engines/espeak/voice_mapping.h"
#include "platform/codepage.h"
#include "platform/program_folder.h"
#include "platform/timed_process.h"

namespace {

constexpr double kRequiredRatio = 0.9;

std::string ReadPrefix(const std::string& path, size_t bytes) {
  std::ifstream in(path, std::ios::binary);
  std::string text(bytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(bytes));
  text.resize(static_cast<size_t>(in.gcount()));
  const size_t cut = text.rfind('\n');
  if (cut != std::string::npos) text.resize(cut + 1);
  return text;
}

// Paragraphs as the library hands them over: empty lines end one, the line
// ends inside it become blanks.
std::vector<std::string> Paragraphs(const std::string& text) {
  std::vector<std::string> out(1);
  bool line_empty = true;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      if (line_empty && !out.back().empty()) out.emplace_back();
      else if (!out.back().empty()) out.back() += ' ';
      line_empty = true;
      continue;
    }
    line_empty = false;
    out.back() += c;
  }
  return out;
}

struct Throughput {
  double audio_seconds = 0;
  double cpu_seconds = 0;
  double PerCpuSecond() const { return cpu_seconds > 0 ? audio_seconds / cpu_seconds : 0; }
};

long g_samples = 0;
void CountSamples(int count, const int32_t*, void*) { g_samples += count; }

bool MeasureModule(const std::string& module, const std::string& text, Throughput& out) {
  engines::EngineDriver driver(module);
  if (!driver.Ok() || driver.Attach() != 0 || driver.Annotate("`esr1") != 0) {
    std::fprintf(stderr, "cannot use %s: %s\n", module.c_str(), driver.Error().c_str());
    return false;
  }
  driver.Ops().set_samples_callback(driver.Iface(), &CountSamples, nullptr);
  driver.Ops().set_consumed_callback(driver.Iface(), nullptr, nullptr);
  driver.Ops().set_phoneme_callback(driver.Iface(), nullptr, nullptr);
  const std::vector<std::string> paragraphs = Paragraphs(text);
  g_samples = 0;
  const double start = platform::ProcessCpuSeconds();
  for (const std::string& p : paragraphs)
    if (!p.empty()) driver.Text(p.c_str());
  driver.Annotate("");
  out.cpu_seconds = platform::ProcessCpuSeconds() - start;
  out.audio_seconds = g_samples / 11025.0;
  return true;
}

bool MeasureProgram(const std::string& text, Throughput& out) {
  const auto dir = std::filesystem::temp_directory_path();
  const std::string input = (dir / "espeak_throughput_input.txt").string();
  const std::string wav = (dir / "espeak_throughput_output.wav").string();
  std::ofstream(input, std::ios::binary) << platform::AnsiToUtf8(text);
  platform::TimedRun run;
  std::string error;
  // The module's voice after the library's attach ("`v1 ...").
  const engines::espeak::EspeakVoice voice =
      engines::espeak::MapVoice("es", engines::VoiceSettings{});
  const bool ran = platform::RunTimedProcess(
      {"espeak-ng", "-v", voice.name, "-s", std::to_string(voice.rate), "-p",
       std::to_string(voice.pitch), "-a", std::to_string(voice.volume), "-g",
       std::to_string(voice.word_gap), "-w", wav, "-f", input},
      run, error);
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(wav, ec);
  std::filesystem::remove(input, ec);
  std::filesystem::remove(wav, ec);
  if (!ran || run.exit_code != 0) {
    std::fprintf(stderr, "espeak-ng did not run: %s\n", error.c_str());
    return false;
  }
  out.cpu_seconds = run.cpu_seconds;
  out.audio_seconds = bytes > 44 ? (bytes - 44) / 2 / 22050.0 : 0;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string file = argc > 1 ? argv[1]
                                    : std::string(ORB_SHARED_DIR) +
                                          "/corpus/texts/es_trafalgar_galdos.cp1252.txt";
  const size_t bytes = argc > 2 ? std::stoul(argv[2]) : 60000;
  const std::string text = ReadPrefix(file, bytes);
  if (text.empty()) {
    std::fprintf(stderr, "no text in %s\n", file.c_str());
    return 2;
  }
  const std::string module =
      (std::filesystem::path(platform::ExecutablePath()).parent_path() / "esp.syn").string();
  Throughput program, ours;
  if (!MeasureProgram(text, program) || !MeasureModule(module, text, ours)) return 2;
  const double ratio = ours.PerCpuSecond() / program.PerCpuSecond();
  std::printf("text: %zu bytes of %s\n", text.size(), file.c_str());
  std::printf("espeak-ng -w (22050 Hz): %8.1f s audio in %6.2f s CPU = %7.1f audio s per CPU s\n",
              program.audio_seconds, program.cpu_seconds, program.PerCpuSecond());
  std::printf("esp.syn      (11025 Hz): %8.1f s audio in %6.2f s CPU = %7.1f audio s per CPU s\n",
              ours.audio_seconds, ours.cpu_seconds, ours.PerCpuSecond());
  std::printf("ratio module / program: %.3f (required %.2f)\n", ratio, kRequiredRatio);
  return ratio >= kRequiredRatio ? 0 : 1;
}
