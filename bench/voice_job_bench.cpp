// The whole text-to-speech job through the real main window (button to end
// cue: preparation, converter, renumbering and the copy loop) against the
// converter alone on the same texts plus `cp -r` of its MP3 files, for
// voice_job.sh:
//   voice_job_bench <program folder of a build> <work folder> <text>...
// Prints both times in milliseconds and their ratio; the work folder is
// emptied first and left for a look afterwards.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/window/main_window.h"
#include "platform/process_starter.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened yields an empty string, which is how a cue log not yet written
// reads.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Only the last line counts: the search starts before the final byte so the log's closing newline
// is skipped. For "a\nend-of-copy\n" (14 bytes) it finds the newline at 1 and compares the 11
// bytes from 2; an empty log gives npos, compares from 0 and answers false.
bool Ended(const fs::path& cue_log) {
  const std::string log = Read(cue_log);
  const size_t last = log.rfind('\n', log.size() >= 2 ? log.size() - 2 : 0);
  return log.compare(last == std::string::npos ? 0 : last + 1, 11, "end-of-copy") == 0;
}

// Runs the window's events until `done` answers true (false after `ms`).
template <typename F>
bool WaitFor(F done, long long ms) {
  // Each round pumps events for up to 10 ms and then sleeps 10 ms, so the end is seen up to about
  // 20 ms late, and the time limit is only checked between rounds.
  const auto start = std::chrono::steady_clock::now();
  while (!done()) {
    if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(ms)) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(10);
  }
  return true;
}

// CPU time of this process and its ended children so far, in milliseconds:
// a measure the other work on a shared machine does not stretch.
long long CpuMs() {
  long long ms = 0;
  // RUSAGE_CHILDREN covers only children already ended and waited for, which Run's Wait ensures
  // before the second reading.
  for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage u{};
    getrusage(who, &u);
    // Each microsecond sum stays under two million, so dividing by 1000 adds at most 1999 ms to
    // the seconds part.
    ms += (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000LL + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
  }
  return ms;
}

long long Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
}

// Succeeds only when the process starts and exits with code 0; a failed start is reported with the
// program's name.
bool Run(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env = {}) {
  platform::ProcessSpec spec;
  spec.argv = argv;
  spec.environment = env;
  platform::Process p;
  std::string error;
  if (!p.Start(spec, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[0].c_str(), error.c_str());
    return false;
  }
  p.Wait();
  return p.ExitCode() == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: voice_job_bench <program folder> <work folder> <text>...\n");
    return 2;
  }
  const fs::path bin = fs::absolute(argv[1]), root = fs::absolute(argv[2]);
  const fs::path vorandel_dir = bin / "accesori/OtrosExe/Vorandel";
  // A platform given by the caller is kept; otherwise the window runs with no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);

  // Everything under the work folder is deleted first, so each run starts from the same empty
  // tree.
  fs::remove_all(root);
  const fs::path programa = root / "programa";
  fs::create_directories(programa / "accesori/OtrosExe/Vorandel");
  // The converter's folder is a real directory holding links to the build's binary and library, so
  // the vorandel.ini the job writes there lands in the work folder and is read back below.
  for (const char* f : {"vorandel", "liblame_enc.so"}) fs::create_symlink(vorandel_dir / f, programa / "accesori/OtrosExe/Vorandel" / f);
  fs::create_directory_symlink(bin / "accesori/Voz_Def", programa / "accesori/Voz_Def");
  for (const char* d : {"home", "origen", "destino", "solo/out"}) fs::create_directories(root / d);
  std::vector<fs::path> texts;
  for (int i = 3; i < argc; ++i) {
    texts.push_back(fs::absolute(argv[i]));
    // The absolute paths are kept, because the converter-alone run reads these originals rather
    // than the copies in "origen".
    fs::copy_file(texts.back(), root / "origen" / texts.back().filename());
  }
  std::ofstream(root / "mountinfo") << "1 0 254:1 / / rw - ext4 /dev/vda1 rw\n";
  // The settings file must exist before Startup is built from `env`, which points at it.
  std::ofstream(programa / "orbaline.ini") << "[Detalles de copia]\nUsarExcepPro=2\nNNumNombreMP3=8\nSubcarpetaEnDestino=0\n"
                                              "ConfirmarEliminacionAlCopiar=0\n[Varios]\nElimArchOrigen=0\n";
  std::ofstream(root / "answers") << "";
  const std::pair<const char*, std::string> stand_ins[] = {
      {"ORBALINE_MOUNTINFO", (root / "mountinfo").string()}, {"ORBALINE_SYSFS", (root / "no-sysfs").string()},
      {"ORBALINE_ANSWERS", (root / "answers").string()},     {"ORBALINE_ASKED", (root / "asked").string()},
      {"ORBALINE_CUE_LOG", (root / "cues.log").string()},    {"ORBALINE_ALSA_DEVICE", "null"},
      {"ORBALINE_AUDIO_SINK", "fakesink"},                   {"VOX_ALSA_DEVICE", "null"}};
  // These are set for this process before the window is made, pointing the program at the files
  // above and the audio devices at null or fakesink.
  for (const auto& [name, value] : stand_ins) setenv(name, value.c_str(), 1);

  app::StartupEnvironment env;
  env.program_folder = programa.string() + "/";
  env.settings_path = env.program_folder + "orbaline.ini";
  env.history_path = (root / "home/orb_hst.txt").string();
  env.home = (root / "home").string();
  env.user_dirs_path = (root / "home/user-dirs.dirs").string();
  env.library_folders = {(root / "lib").string()};
  auto startup = std::make_unique<app::Startup>(env);
  app::CreationPlan plan = startup->FormCreate({}, false);
  auto window = std::make_unique<app::MainWindow>(std::move(startup), std::move(plan));
  window->show();
  for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
    if (edit->accessibleName() == "Origen") edit->setText(QString::fromStdString((root / "origen").string()));
    if (edit->accessibleName() == "Destino") edit->setText(QString::fromStdString((root / "destino").string()));
  }
  QListWidget* lista = window->findChild<QListWidget*>();
  QPushButton* boton = nullptr;
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->accessibleName() == "Convertir") boton = b;
  // The list row is matched by its exact text; without it or the "Convertir" button nothing can be
  // started.
  const QList<QListWidgetItem*> linea = lista->findItems("Mujer vel normal", Qt::MatchExactly);
  if (boton == nullptr || linea.isEmpty()) {
    std::fprintf(stderr, "no button or no line \"Mujer vel normal\"\n");
    return 1;
  }
  lista->setCurrentItem(linea.front());

  // Both clocks start just before the click, so the times run from button to end cue.
  const auto job_start = std::chrono::steady_clock::now();
  const long long job_cpu_start = CpuMs();
  boton->click();
  // The limit is 3600000 ms, one hour; on timeout the "asked" file is printed to show what the
  // program asked.
  if (!WaitFor([&] { return Ended(root / "cues.log"); }, 3600000)) {
    std::fprintf(stderr, "the job did not end; asked:\n%s\n", Read(root / "asked").c_str());
    return 1;
  }
  const long long job_ms = Ms(job_start), job_cpu = CpuMs() - job_cpu_start;
  window.reset();
  size_t mp3s = 0;
  // Only files directly inside "destino" are counted.
  for (const auto& e : fs::directory_iterator(root / "destino")) mp3s += e.path().extension() == ".mp3";

  // The converter alone with the settings the job wrote, the texts as given.
  std::string ini = Read(programa / "accesori/OtrosExe/Vorandel/vorandel.ini");
  // 13 is the length of "Destinazione="; the value up to the line's end is replaced by the solo
  // output folder.
  const size_t dest = ini.find("Destinazione=") + 13;
  ini.replace(dest, ini.find('\n', dest) - dest, (root / "solo/out").string());
  // 17 is the length of "TipoTesto=Windows"; the converter-alone run is given the original texts.
  const size_t tipo = ini.find("TipoTesto=Windows");
  if (tipo != std::string::npos) ini.replace(tipo, 17, "TipoTesto=Auto");
  std::ofstream(root / "solo/vorandel.ini") << ini;
  // The converter runs with VORANDEL_HOME set to the "solo" folder holding the edited
  // vorandel.ini.
  std::vector<std::string> solo = {(vorandel_dir / "vorandel").string()};
  for (const fs::path& t : texts) solo.push_back(t.string());
  const auto solo_start = std::chrono::steady_clock::now();
  const long long solo_cpu_start = CpuMs();
  // The cp -r of the converter's output is timed with it; a failure of either step exits with 1.
  if (!Run(solo, {{"VORANDEL_HOME", (root / "solo").string()}, {"VOX_ALSA_DEVICE", "null"}}) ||
      !Run({"cp", "-r", (root / "solo/out").string(), (root / "solo/copia").string()}))
    return 1;
  const long long solo_ms = Ms(solo_start), solo_cpu = CpuMs() - solo_cpu_start;
  size_t solo_mp3s = 0;
  // cp -r creates "copia" as a copy of "out", so the MP3 files are counted through the whole tree.
  for (const auto& e : fs::recursive_directory_iterator(root / "solo/copia"))
    solo_mp3s += e.path().extension() == ".mp3";

  std::printf("whole job, button to end cue: %lld ms elapsed, %lld ms CPU (%zu MP3 files)\n"
              "converter alone + cp: %lld ms elapsed, %lld ms CPU (%zu MP3 files)\n"
              "ratio: %.3f elapsed, %.3f CPU\n",
              job_ms, job_cpu, mp3s, solo_ms, solo_cpu, solo_mp3s, static_cast<double>(job_ms) / static_cast<double>(solo_ms),
              static_cast<double>(job_cpu) / static_cast<double>(solo_cpu));
  return 0;
}
