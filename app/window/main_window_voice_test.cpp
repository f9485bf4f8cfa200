// The text-to-speech job through the real main window: the real converter,
// speech library and encoder from the build's program folder, speaking the
// shared corpus into numbered MP3 files that `lame --decode` turns back into
// sound. Skipped, saying so, when the corpus or the program folder is absent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/dialogs/a11y_check.h"
#include "app/window/main_window.h"
#include "platform/process_starter.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace app {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

const fs::path kBin = ORB_BIN_DIR;
const fs::path kCorpus = fs::path(ORB_SHARED_DIR) / "corpus";

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first `bytes` of a corpus text, cut at a line end.
void CutCorpus(const fs::path& from, const fs::path& to, size_t bytes) {
  std::string text = Read(from);
  text.resize(text.rfind('\n', bytes) + 1);
  std::ofstream(to, std::ios::binary) << text;
}

struct Sonido {
  double segundos = 0;
  double rms = 0;
};

// An MP3 decoded by lame: its length and loudness (16-bit samples).
Sonido Decodificar(const fs::path& mp3) {
  const fs::path wav = mp3.string() + ".wav";
  platform::ProcessSpec spec;
  spec.argv = {"lame", "--quiet", "--decode", mp3.string(), wav.string()};
  platform::Process lame;
  std::string error;
  if (!lame.Start(spec, error)) return {};
  lame.Wait();
  const std::string data = Read(wav);
  fs::remove(wav);
  if (lame.ExitCode() != 0 || data.size() <= 44) return {};
  const auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(data[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(data[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(data[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(data[at + 3])) << 24;
  };
  const uint32_t rate = u32(24);
  const size_t samples = (data.size() - 44) / 2;
  double sum = 0;
  for (size_t i = 0; i < samples; ++i) {
    const auto s = static_cast<int16_t>(static_cast<unsigned char>(data[44 + 2 * i]) |
                                        static_cast<unsigned char>(data[45 + 2 * i]) << 8);
    sum += static_cast<double>(s) * s;
  }
  return {static_cast<double>(samples) / rate, std::sqrt(sum / static_cast<double>(samples))};
}

// This process's converters still running (not yet ended).
int ConverterChildren() {
  int n = 0;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::istringstream pids(Read(task.path() / "children"));
    for (std::string pid; pids >> pid;) {
      const std::string stat = Read(fs::path("/proc") / pid / "stat");
      const size_t close = stat.rfind(')');
      if (stat.find("(vorandel)") != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z') ++n;
    }
  }
  return n;
}

std::vector<fs::path> Mp3s(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".mp3") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

class VoiceWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kBin / "accesori/OtrosExe/Vorandel/vorandel") || !fs::exists(kBin / "accesori/Voz_Def/libvox.so"))
      GTEST_SKIP() << "the build's program folder has no converter at " << kBin;
    if (!fs::is_directory(kCorpus)) GTEST_SKIP() << "shared corpus not found at " << kCorpus;
    test_app::EnsureApplication();
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(testing::TempDir()) / ("voz_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(root_);
    const fs::path programa = root_ / "programa";
    fs::create_directories(programa / "accesori/OtrosExe/Vorandel");
    for (const char* f : {"vorandel", "liblame_enc.so"})
      fs::create_symlink(kBin / "accesori/OtrosExe/Vorandel" / f, programa / "accesori/OtrosExe/Vorandel" / f);
    fs::create_directory_symlink(kBin / "accesori/Voz_Def", programa / "accesori/Voz_Def");
    std::ofstream(programa / "accesori/txtamp3.txt", std::ios::binary) << "Hola, esta es la voz.\r\n";
    fs::create_directories(root_ / "home");
    fs::create_directories(root_ / "origen");
    fs::create_directories(root_ / "destino");
    std::ofstream(root_ / "mountinfo") << "1 0 254:1 / / rw - ext4 /dev/vda1 rw\n";
    std::ofstream(programa / "orbaline.ini")
        << "[Detalles de copia]\nUsarExcepPro=2\nNNumNombreMP3=8\nSubcarpetaEnDestino=0\n"
           "ConfirmarEliminacionAlCopiar=0\n[Varios]\nElimArchOrigen=1\n";
    env_.program_folder = programa.string() + "/";
    env_.settings_path = env_.program_folder + "orbaline.ini";
    env_.history_path = (root_ / "home/orb_hst.txt").string();
    env_.home = (root_ / "home").string();
    env_.user_dirs_path = (root_ / "home/user-dirs.dirs").string();
    env_.library_folders = {(root_ / "lib").string()};
    env_.office_program = "";
    Answers("");
    stand_ins_ = {{"ORBALINE_MOUNTINFO", (root_ / "mountinfo").string()},
                  {"ORBALINE_SYSFS", (root_ / "no-sysfs").string()},
                  {"ORBALINE_ANSWERS", (root_ / "answers").string()},
                  {"ORBALINE_ASKED", (root_ / "asked").string()},
                  {"ORBALINE_CUE_LOG", (root_ / "cues.log").string()},
                  {"ORBALINE_ALSA_DEVICE", "null"},
                  {"ORBALINE_AUDIO_SINK", "fakesink"},
                  {"VOX_ALSA_DEVICE", "null"}};
    for (const auto& [name, value] : stand_ins_) setenv(name.c_str(), value.c_str(), 1);
  }
  void TearDown() override {
    window_.reset();
    for (const auto& [name, value] : stand_ins_) unsetenv(name.c_str());
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }

  void Answers(const std::string& lines) { std::ofstream(root_ / "answers") << lines; }

  MainWindow& Open() {
    auto startup = std::make_unique<Startup>(env_);
    CreationPlan plan = startup->FormCreate({}, false);
    window_ = std::make_unique<MainWindow>(std::move(startup), std::move(plan));
    window_->show();
    for (QLineEdit* edit : window_->findChildren<QLineEdit*>()) {
      if (edit->accessibleName() == "Origen") edit->setText(QString::fromStdString((root_ / "origen").string()));
      if (edit->accessibleName() == "Destino") edit->setText(QString::fromStdString((root_ / "destino").string()));
    }
    lista_ = window_->findChild<QListWidget*>();
    boton_ = window_->findChild<QPushButton*>("", Qt::FindDirectChildrenOnly);
    for (QPushButton* b : window_->findChildren<QPushButton*>())
      if (b->accessibleName() == "Convertir") boton_ = b;
    return *window_;
  }

  int Line(const char* text) {
    for (int i = 0; i < lista_->count(); ++i)
      if (lista_->item(i)->text() == QString::fromUtf8(text)) return i;
    return -1;
  }

  std::vector<std::string> Cues() {
    std::vector<std::string> lines;
    std::ifstream in(root_ / "cues.log");
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(line);
    return lines;
  }
  bool Ended() {
    const std::vector<std::string> cues = Cues();
    return !cues.empty() && cues.back().rfind("end-of-copy", 0) == 0;
  }

  // The converter alone on `texts` with the settings the job wrote.
  std::vector<Sonido> ConverterAlone(const std::vector<fs::path>& texts) {
    const fs::path home = root_ / "solo";
    fs::create_directories(home / "out");
    std::string ini = Read(root_ / "programa/accesori/OtrosExe/Vorandel/vorandel.ini");
    ini.replace(ini.find("Destinazione=") + 13, ini.find('\n', ini.find("Destinazione=")) - ini.find("Destinazione=") - 13,
                (home / "out").string());
    ini.replace(ini.find("TipoTesto=Windows"), 17, "TipoTesto=Auto");
    std::ofstream(home / "vorandel.ini") << ini;
    platform::ProcessSpec spec;
    spec.argv = {(kBin / "accesori/OtrosExe/Vorandel/vorandel").string()};
    for (const fs::path& t : texts) spec.argv.push_back(t.string());
    spec.environment = {{"VORANDEL_HOME", home.string()}};
    platform::Process p;
    std::string error;
    EXPECT_TRUE(p.Start(spec, error)) << error;
    p.Wait();
    std::vector<Sonido> sonidos;
    for (const fs::path& t : texts)
      for (const fs::path& mp3 : Mp3s(home / "out" / t.stem())) sonidos.push_back(Decodificar(mp3));
    return sonidos;
  }

  fs::path root_;
  StartupEnvironment env_;
  std::vector<std::pair<std::string, std::string>> stand_ins_;
  std::unique_ptr<MainWindow> window_;
  QListWidget* lista_ = nullptr;
  QPushButton* boton_ = nullptr;
};

// A reader's whole job: two corpus texts (Windows and DOS) with a female
// voice become consecutive numbered MP3 files on the destination, in text
// order, that decode to speech as long as the converter alone makes.
TEST_F(VoiceWindowTest, CorpusTextsBecomeNumberedSpokenMp3Files) {
  const fs::path reference = root_ / "reference";
  fs::create_directories(reference);
  CutCorpus(kCorpus / "texts/es_trafalgar_galdos.cp1252.txt", reference / "01 trafalgar.txt", 20000);
  CutCorpus(kCorpus / "docs/cp850/es-quijote-cap1-8-dos850.txt", reference / "02 quijote.txt", 20000);
  for (const char* t : {"01 trafalgar.txt", "02 quijote.txt"}) fs::copy_file(reference / t, root_ / "origen" / t);

  Open();
  ASSERT_GE(Line("Mujer vel normal"), 1);
  lista_->setCurrentRow(Line("Mujer vel normal"));
  boton_->click();
  EXPECT_FALSE(boton_->isEnabled());  // while the converter runs
  ASSERT_TRUE(QTest::qWaitFor([&] { return Ended(); }, 600000)) << Read(root_ / "asked");

  const std::vector<fs::path> mp3s = Mp3s(root_ / "destino");
  ASSERT_GE(mp3s.size(), 4u);
  for (size_t i = 0; i < mp3s.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%08zu.mp3", i);
    EXPECT_EQ(mp3s[i].filename().string(), name);
  }
  const std::vector<Sonido> solo = ConverterAlone({reference / "01 trafalgar.txt", reference / "02 quijote.txt"});
  ASSERT_EQ(solo.size(), mp3s.size());
  double job_total = 0, solo_total = 0;
  for (size_t i = 0; i < mp3s.size(); ++i) {
    const Sonido s = Decodificar(mp3s[i]);
    EXPECT_GT(s.segundos, 10) << mp3s[i];
    EXPECT_GT(s.rms, 300) << mp3s[i] << " is silent";
    EXPECT_NEAR(s.segundos, solo[i].segundos, 0.05 * solo[i].segundos) << "file " << i << " out of text order";
    job_total += s.segundos;
    solo_total += solo[i].segundos;
  }
  EXPECT_NEAR(job_total, solo_total, 0.05 * solo_total);

  // Progress tones, then the end cue; the texts go once all is copied; the
  // voice settings are stored.
  const std::vector<std::string> cues = Cues();
  EXPECT_THAT(cues[cues.size() - 2], HasSubstr("progress tone"));
  EXPECT_EQ(boton_->text().toStdString(), "C&onvertir");
  EXPECT_TRUE(boton_->isEnabled());
  EXPECT_FALSE(fs::exists(root_ / "origen/01 trafalgar.txt"));
  EXPECT_THAT(Read(root_ / "programa/orbaline.ini"), HasSubstr("VozPorDefecto=3"));
  EXPECT_EQ(Read(root_ / "asked"), "");
}

// Escape once the second MP3 is made stops the converter. The destination
// is gone when "Mover" is pressed: the caption stays and nothing is lost; a
// later press moves what was made, the origin stays, and the reader is told.
TEST_F(VoiceWindowTest, EscapeStopsTheConverterAndKeepsTheOrigin) {
  CutCorpus(kCorpus / "texts/es_trafalgar_galdos.cp1252.txt", root_ / "origen/trafalgar.txt", 200000);
  Answers("no\nsi\n");  // no heading marks; stop the converter
  Open();
  lista_->setCurrentRow(Line("Hombre vel rápida"));
  boton_->click();
  const fs::path segundo = root_ / "programa/Temp/TMP3Temp/trafalgar/002.mp3";
  ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(segundo); }, 300000)) << Read(root_ / "asked");
  fs::remove(root_ / "destino");
  std::ofstream(root_ / "destino") << "a file where the folder was";
  lista_->setFocus();
  QTest::keyClick(lista_, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Read(root_ / "asked").find("Destino") != std::string::npos; }, 120000))
      << Read(root_ / "asked");
  EXPECT_EQ(boton_->text().toStdString(), "Mover");
  EXPECT_TRUE(boton_->isEnabled());
  EXPECT_TRUE(fs::exists(root_ / "programa/Temp/TMP3Temp/trafalgar/001.mp3"));

  fs::remove(root_ / "destino");
  fs::create_directory(root_ / "destino");
  boton_->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Ended(); }, 120000)) << Read(root_ / "asked");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Read(root_ / "asked").find("Vorandel") != std::string::npos; }, 5000));

  const std::vector<fs::path> mp3s = Mp3s(root_ / "destino");
  EXPECT_GE(mp3s.size(), 2u);
  EXPECT_LT(mp3s.size(), 12u);  // the whole text makes twelve
  EXPECT_EQ(boton_->text().toStdString(), "C&onvertir");
  EXPECT_TRUE(fs::exists(root_ / "origen/trafalgar.txt"));
  const std::string asked = Read(root_ / "asked");
  EXPECT_THAT(asked, HasSubstr("¿Detener la conversión a voz?\tsi"));
  EXPECT_THAT(asked, HasSubstr("Error: Vorandel no terminó la conversión; se conservan los archivos de Origen."));
}

size_t WavSamples(const fs::path& wav) {
  const std::string data = Read(wav);
  return data.size() > 44 ? (data.size() - 44) / 2 : 0;
}

// A system voice records a corpus text: the destination's MP3 files go on
// from its numbered ones, one per WAV file of Temp/TMP3Temp (cut at 8 KB),
// each decoding to speech as long as its WAV; a progress tone closes each
// WAV, lame's tones follow, then the end cue; the preview of that voice is a
// sound file played as a cue.
TEST_F(VoiceWindowTest, SystemVoiceRecordsATextIntoNumberedMp3Files) {
  CutCorpus(kCorpus / "texts/es_trafalgar_galdos.cp1252.txt", root_ / "origen/trafalgar.txt", 10000);
  for (const char* n : {"0000.mp3", "0001.mp3", "0002.mp3"}) std::ofstream(root_ / "destino" / n) << "mp3";
  std::ofstream(root_ / "programa/orbaline.ini")
      << "[Detalles de copia]\nUsarExcepPro=2\nNNumNombreMP3=4\nSubcarpetaEnDestino=0\nFragmentos=8\n"
         "ConfirmarEliminacionAlCopiar=0\nVelSapi5=5\n[Varios]\nElimArchOrigen=0\n";
  Answers("no\n");  // no heading marks
  env_.search_path = getenv("PATH");  // lame
  MainWindow& window = Open();
  EXPECT_THAT(a11y::UnnamedControls(&window), testing::IsEmpty());
  const int linea = Line("Spanish (Spain)");
  ASSERT_GE(linea, 5);
  EXPECT_EQ(lista_->item(linea + 1)->text().toStdString(), "Spanish (Spain) (mujer)");
  lista_->setFocus();
  lista_->setCurrentRow(linea);
  QTest::keyClick(lista_, Qt::Key_Return);
  const fs::path muestra = root_ / "programa/Temp/muestra.wav";
  EXPECT_EQ(Cues().back(), "preview file " + muestra.string());
  EXPECT_GT(WavSamples(muestra), 11025u);

  boton_->click();
  // The progress window is up, named, while the recording runs.
  QWidget* progreso = QApplication::activeModalWidget();
  ASSERT_NE(progreso, nullptr);
  EXPECT_EQ(progreso->windowTitle().toStdString(), "ORBALINE - [Usando SAPI5]");
  EXPECT_THAT(a11y::UnnamedControls(progreso), testing::IsEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return Ended() || Read(root_ / "asked").find("error") != std::string::npos; },
                               120000));
  ASSERT_TRUE(Ended()) << Read(root_ / "asked");
  std::vector<fs::path> wavs;
  for (const auto& e : fs::directory_iterator(root_ / "programa/Temp/TMP3Temp"))
    if (e.path().extension() == ".wav") wavs.push_back(e.path());
  std::sort(wavs.begin(), wavs.end());
  ASSERT_EQ(wavs.size(), 2u);  // 10 KB at 8 KB a file
  const std::vector<fs::path> mp3s = Mp3s(root_ / "destino");
  ASSERT_EQ(mp3s.size(), 3 + wavs.size());
  for (size_t i = 0; i < wavs.size(); ++i) {
    const std::string nombre = "000" + std::to_string(3 + i);
    EXPECT_EQ(wavs[i].filename().string(), nombre + ".wav");
    EXPECT_EQ(mp3s[3 + i].filename().string(), nombre + ".mp3");
    const Sonido s = Decodificar(mp3s[3 + i]);
    const double segundos = static_cast<double>(WavSamples(wavs[i])) / 22050;
    EXPECT_GT(segundos, 10);
    EXPECT_NEAR(s.segundos, segundos, 0.02 * segundos + 0.1) << mp3s[3 + i];
    EXPECT_GT(s.rms, 300) << mp3s[3 + i] << " is silent";
  }
  const std::vector<std::string> cues = Cues();
  const auto tonos = std::count_if(cues.begin(), cues.end(),
                                   [](const std::string& c) { return c.rfind("progress tone", 0) == 0; });
  EXPECT_EQ(tonos, 2 * static_cast<long>(wavs.size()));  // each WAV recorded, then each converted
  EXPECT_EQ(boton_->text().toStdString(), "C&onvertir");
  EXPECT_THAT(Read(root_ / "programa/orbaline.ini"), HasSubstr("VozPorDefecto=" + std::to_string(linea)));

  fs::remove(root_ / "programa/accesori/txtamp3.txt");  // no sample text: no preview
  QTest::keyClick(lista_, Qt::Key_Return);
  EXPECT_EQ(Cues().back(), "negative tone 440.00 1 4");
}

// The voice keys on the list: a step with its tone, the preview speaking
// the sample text into ALSA's file plugin, the negative cue without it.
TEST_F(VoiceWindowTest, VoiceKeysAndThePreview) {
  const fs::path raw = root_ / "preview.raw";
  setenv("VOX_ALSA_DEVICE", ("file:FILE=" + raw.string() + ",FORMAT=raw").c_str(), 1);
  MainWindow& window = Open();
  EXPECT_THAT(a11y::UnnamedControls(&window), testing::IsEmpty());
  ASSERT_EQ(Line("Mujer vel normal"), 3);
  lista_->setFocus();
  lista_->setCurrentRow(3);
  QTest::keyClick(lista_, Qt::Key_F3);
  EXPECT_EQ(Cues().back(), "step tone 466.16 1 4");
  QTest::keyClick(lista_, Qt::Key_F3, Qt::AltModifier);  // Alt held: nothing
  EXPECT_EQ(Cues().size(), 1u);

  QTest::keyClick(lista_, Qt::Key_Return);
  // The converter speaks on its own, a child of this process.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ConverterChildren() == 1; }, 10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ConverterChildren() == 0; }, 60000));
  const std::string samples = Read(raw);
  ASSERT_GT(samples.size(), 11025u);  // more than half a second
  int loud = 0;
  for (size_t i = 0; i + 1 < samples.size(); i += 2)
    if (std::abs(static_cast<int16_t>(static_cast<unsigned char>(samples[i]) |
                                      static_cast<unsigned char>(samples[i + 1]) << 8)) > 1000)
      ++loud;
  EXPECT_GT(loud, 1000) << "the preview recorded silence";
  EXPECT_THAT(Read(root_ / "programa/accesori/OtrosExe/Vorandel/vorandel.ini"), HasSubstr("Voce=6"));

  fs::remove(root_ / "programa/accesori/txtamp3.txt");
  QTest::keyClick(lista_, Qt::Key_Return);
  EXPECT_EQ(Cues().back(), "negative tone 440.00 1 4");
}

}  // namespace
}  // namespace app
