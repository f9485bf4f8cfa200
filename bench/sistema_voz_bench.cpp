// Recording a text with a system voice and converting it with lame (the job
// the button starts, ticked every 200 ms as the copy timer does) against
// `espeak-ng -v es -f text -w out.wav && lame out.wav out.mp3` at the same
// rate, for sistema_voz.sh:
//   sistema_voz_bench <work folder> <Windows-1252 text>
// Prints both wall times in milliseconds, the audio each made and the ratio.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/jobs/servicios.h"
#include "app/jobs/voz_sistema_trabajo.h"
#include "audio/voice_settings.h"
#include "audio/voz_sistema.h"
#include "bench/counted_tones.h"
#include "platform/codepage.h"
#include "platform/process_starter.h"

namespace fs = std::filesystem;

namespace {

using Reloj = std::chrono::steady_clock;

long long Ms(Reloj::time_point a, Reloj::time_point b) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count();
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Run(const std::vector<std::string>& argv) {
  platform::ProcessSpec spec;
  spec.argv = argv;
  platform::Process p;
  std::string error;
  if (!p.Start(spec, error)) return false;
  p.Wait();
  return p.ExitCode() == 0;
}

// Seconds of sound in MP3 files, decoded by lame.
double Segundos(const std::vector<fs::path>& mp3s, const fs::path& work) {
  double total = 0;
  for (const fs::path& mp3 : mp3s) {
    const fs::path wav = work / "d.wav";
    if (!Run({"lame", "--quiet", "--decode", mp3.string(), wav.string()})) continue;
    total += static_cast<double>(fs::file_size(wav) - 44) / 2 / 22050;
  }
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <work folder> <text>\n", argv[0]);
    return 2;
  }
  const fs::path work = argv[1];
  const fs::path texto = argv[2];
  fs::remove_all(work);
  fs::create_directories(work / "programa/Temp/TMP3Temp");
  fs::create_directories(work / "destino");
  fs::create_directories(work / "cli");
  if (!audio::VozEspeak::Registrada()) {
    std::fprintf(stderr, "espeak-ng has no voice here\n");
    return 1;
  }
  int es = -1;
  for (size_t i = 0; i < audio::VozEspeak::Voces().size(); ++i)
    if (audio::VozEspeak::Voces()[i].variante == "es") es = static_cast<int>(i);

  app::Ajustes ajustes;
  ajustes.NNumNombreMP3 = 4;
  ajustes.Fragmentos = 20 * 1024;  // the default: three WAV files, three lame runs
  ajustes.ConfirmarEliminacionAlCopiar = false;
  ajustes.SubcarpetaEnDestino = false;
  audio::AjustesVoz voz;
  voz.VelSapi5 = 3;  // rate 1
  voz.LeerTitulo = 0;
  bench::CountedTones cues;
  app::JoiningWaiter waiter;
  app::ServiciosTrabajo s;
  s.layout = app::ProgramLayout::For((work / "programa").string() + "/");
  s.layout.tmp3_temp = (work / "programa/Temp/TMP3Temp").string();
  s.ajustes = &ajustes;
  s.cues = &cues;
  s.waiter = &waiter;
  s.voz = &voz;
  s.programas.lame = "lame";

  // ORBALINE: the job, ticked every 200 ms.
  const auto t0 = Reloj::now();
  {
    app::TrabajoVozSistema job(s, {texto.string()}, (work / "destino").string(), es);
    if (!job.Empezar()) return 1;
    auto siguiente = Reloj::now();
    while (job.Tick()) {
      siguiente += std::chrono::milliseconds(200);
      std::this_thread::sleep_until(siguiente);
    }
  }
  const auto t1 = Reloj::now();

  // The command line at the same rate (words a minute).
  const fs::path utf8 = work / "cli/texto.txt";
  std::ofstream(utf8, std::ios::binary) << platform::AnsiToUtf8(Read(texto));
  const std::string wpm = std::to_string(audio::PalabrasPorMinuto(1));
  const auto t2 = Reloj::now();
  const bool cli = Run({"espeak-ng", "-v", "es", "-s", wpm, "-f", utf8.string(), "-w", (work / "cli/out.wav").string()}) &&
                   Run({"lame", "--quiet", (work / "cli/out.wav").string(), (work / "cli/out.mp3").string()});
  const auto t3 = Reloj::now();
  if (!cli) return 1;

  std::vector<fs::path> nuestros;
  for (const auto& e : fs::directory_iterator(work / "destino"))
    if (e.path().extension() == ".mp3") nuestros.push_back(e.path());
  std::printf("ORBALINE (record + lame): %lld ms, %zu MP3 files, %.1f s of sound, %d tones\n", Ms(t0, t1),
              nuestros.size(), Segundos(nuestros, work), cues.tones);
  std::printf("espeak-ng -w && lame:     %lld ms, %.1f s of sound\n", Ms(t2, t3),
              Segundos({work / "cli/out.mp3"}, work));
  std::printf("ratio ORBALINE / command line: %.2f (aim: 1.5 or less)\n",
              static_cast<double>(Ms(t0, t1)) / static_cast<double>(Ms(t2, t3)));
  return 0;
}
