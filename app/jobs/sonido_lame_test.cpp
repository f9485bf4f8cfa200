// The lame batches and the reading time on real files with the real lame:
// MP3 reduction and its trial, the sound format change both ways, and how
// failures are reported without leaving cut files.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/orbaline_error.h"
#include "app/core/test_folder.h"
#include "app/jobs/formato_sonido.h"
#include "app/jobs/horas_lectura.h"
#include "app/jobs/lote_lame.h"
#include "app/jobs/reducir_mp3.h"
#include "audio/cue_service.h"
#include "audio/lame_test_sound.h"
#include "audio/mp3_frames.h"
#include "audio/progress_tone.h"
#include "audio/sound_check.h"
#include "platform/file_size_limit.h"
#include "platform/process_starter.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The shared corpus of DAISY books; tests that need a book skip when it is absent.
const std::string kCorpus = ORB_SHARED_DIR "/corpus/daisy";

// The progress window as the reader would follow it.
class ProgresoGrabado : public ProgresoModal {
 public:
  // Each window call appends one event: the caption in brackets, each button text, and "cerrada"
  // on close, which is what the Labels helper reproduces.
  void Mostrar(const std::string& caption) override { eventos.push_back("[" + caption + "]"); }
  void Boton(const std::string& texto) override { eventos.push_back(texto); }
  void Cerrar() override { eventos.push_back("cerrada"); }
  std::vector<std::string> eventos;
};

// Gives each test its own folder, a program layout under it, lame called by its bare name, and a
// progress window and cue service that only record.
class SonidoLame : public testing::Test {
 protected:
  SonidoLame() {
    // Cues are written to cues.log in the test folder, which CueLines reads back; the ALSA device
    // is set to a name that does not exist.
    setenv("ORBALINE_CUE_LOG", folder_.File("cues.log").c_str(), 1);
    setenv("ORBALINE_ALSA_DEVICE", "no_such_alsa_device", 1);
    servicios_.layout = ProgramLayout::For(folder_.Path() + "prog/");
    // Creates the temp folders, the origin and the destination before any job runs.
    for (const std::string& f : {servicios_.layout.temp, servicios_.layout.prb_red, servicios_.layout.tmp3_temp,
                                 Origen(), Destino()})
      fs::create_directories(f);
    servicios_.cues = &cues_;
    servicios_.waiter = &waiter_;
    servicios_.ajustes = &ajustes_;
    servicios_.programas.lame = "lame";
    servicios_.progreso_modal = &progreso_;
  }
  ~SonidoLame() override {
    // Unset so the cue settings do not reach later tests in the same process.
    unsetenv("ORBALINE_CUE_LOG");
    unsetenv("ORBALINE_ALSA_DEVICE");
  }

  std::string Origen() const { return folder_.File("origen"); }
  std::string Destino() const { return folder_.File("destino"); }
  std::string Temp(const std::string& name = "") const { return servicios_.layout.temp + "/" + name; }

  std::vector<std::string> CueLines() const {
    std::istringstream in(folder_.Read("cues.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The progress tones expected for `n` items: 170, 172.47, 174.98 ... Hz.
  static std::vector<std::string> ProgressTones(size_t n) {
    audio::ProgressTone tone;
    std::vector<std::string> lines;
    char hz[32];
    for (size_t i = 0; i < n; ++i) {
      // Formatted with two decimals to match the logged line exactly.
      std::snprintf(hz, sizeof hz, "%.2f", tone.Next());
      lines.push_back(std::string("progress tone ") + hz + " 1 4");
    }
    return lines;
  }
  static std::vector<std::string> Labels(size_t n) {
    // For example, Labels(2) is the bracketed title, "1 de 2", "2 de 2", "cerrada".
    std::vector<std::string> labels = {std::string("[") + kTituloUsandoLame + "]"};
    for (size_t i = 1; i <= n; ++i) labels.push_back(std::to_string(i) + " de " + std::to_string(n));
    labels.push_back("cerrada");
    return labels;
  }
  static std::set<std::string> Names(const std::string& folder, const std::string& ext = "") {
    std::set<std::string> names;
    // Takes only regular files, compared by exact extension including the dot and its letter case;
    // an empty ext takes every file.
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file() && (ext.empty() || entry.path().extension() == ext))
        names.insert(entry.path().filename().string());
    return names;
  }
  static int Kbps(const std::string& mp3) {
    std::ifstream in(mp3, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    // Slides one byte at a time and takes the bitrate of the first offset that parses as a frame
    // header; 0 when none does.
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
      if (auto h = audio::ParseMp3FrameHeader(reinterpret_cast<const uint8_t*>(bytes.data() + i))) return h->bitrate_kbps;
    return 0;
  }
  // A sine tone as an MP3 file made by lame.
  std::string MakeMp3(const std::string& path, double seconds) {
    // One shared tmp.wav, so calls must not overlap; lame encodes at 32 kbit/s and is waited for
    // before the WAV is removed.
    const std::string wav = folder_.File("tmp.wav");
    const std::vector<unsigned char> bytes = audio::SineWav(seconds);
    std::ofstream(wav, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    platform::ProcessSpec spec;
    spec.argv = {"lame", "--quiet", "-b", "32", wav, path};
    platform::Process lame;
    std::string error;
    EXPECT_TRUE(lame.Start(spec, error)) << error;
    lame.Wait();
    fs::remove(wav);
    return path;
  }

  TestFolder folder_;
  Ajustes ajustes_;
  audio::CueService cues_{audio::CueSettings{}};
  JoiningWaiter waiter_;
  ProgresoGrabado progreso_;
  ServiciosTrabajo servicios_;
};

// Two frames of the longest kind an 8 or 16 kbit/s encoding may use (8000
// Hz); and the silence lame puts before the sound, one such frame, which its
// small 8 kbit/s frames cannot state in a tag.
constexpr double kTwoFrames = 2 * 576.0 / 8000;
// 576/8000 s is 0.072 s, so the two-frame tolerance is 0.144 s.
constexpr double kEncoderDelay = 576.0 / 8000;

TEST_F(SonidoLame, ReducesEveryMp3OfADaisyBookIntoTemp) {
  const std::string book = kCorpus + "/es-amis-ayuda";
  if (!fs::exists(book)) GTEST_SKIP() << "corpus absent: " << book;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(book))
    if (entry.path().extension() == ".mp3") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // The count pins the book's contents, so the progress labels and tones below can be checked for
  // 56 items.
  ASSERT_EQ(names.size(), 56u);
  for (const std::string& name : names) fs::copy_file(book + "/" + name, Origen() + "/" + name);
  // A ".mpg" file is reduced under its ".mp3" name.
  fs::rename(Origen() + "/" + names[4], Origen() + "/" + fs::path(names[4]).replace_extension(".MPG").string());

  // Mode 0 gives 8 kbit/s output, as the checks below show; results go to Temp while the origin
  // keeps its files.
  ReducirTamMP3(servicios_, Origen(), 0);

  EXPECT_EQ(Names(Temp(), ".mp3"), std::set<std::string>(names.begin(), names.end()));
  EXPECT_TRUE(fs::exists(Origen() + "/" + names[4]));
  for (const std::string& name : names) {
    EXPECT_EQ(Kbps(Temp(name)), 8) << name;
    // The reduced length minus the 0.072 s lame adds must match the original within 0.144 s.
    EXPECT_NEAR(*audio::Mp3Seconds(Temp(name)) - kEncoderDelay, *audio::Mp3Seconds(book + "/" + name), kTwoFrames)
        << name;
  }
  EXPECT_EQ(progreso_.eventos, Labels(56));
  EXPECT_EQ(CueLines(), ProgressTones(56));  // no end cue: the caller copies on
  // No partial output remains in Temp.
  EXPECT_TRUE(Names(Temp(), ".part").empty());
}

TEST_F(SonidoLame, ReducesToAQuarterAndNeverRenamesOverAFile) {
  MakeMp3(Origen() + "/a.mp3", 1.0);
  MakeMp3(Origen() + "/b.mpg", 1.0);
  MakeMp3(Origen() + "/dup.mpg", 1.0);
  folder_.Write("origen/dup.mp3", "not to be replaced");
  folder_.Write("origen/notas.txt", "not sound");

  // b.mpg and dup.mpg are listed under .mp3 names, and dup appears once though both dup.mpg and
  // dup.mp3 exist; listing renames nothing, as the next two checks confirm.
  EXPECT_EQ(ListaReduccion(Origen()), (std::vector<std::string>{"a.mp3", "b.mp3", "dup.mp3"}));
  EXPECT_EQ(folder_.Read("origen/dup.mp3"), "not to be replaced");
  EXPECT_TRUE(fs::exists(Origen() + "/dup.mpg"));

  // The unreadable "dup.mp3" fails; the others are reduced to 16 kbit/s.
  try {
    // Mode 1 gives 16 kbit/s; the batch converts what it can and then throws, naming the failures.
    ReducirTamMP3(servicios_, Origen(), 1);
    ADD_FAILURE() << "the failure went unreported";
  } catch (const OrbalineError& e) {
    EXPECT_STREQ(e.what(), "Error: no se pudieron convertir 1 archivos:\r\ndup.mp3");
  }
  EXPECT_EQ(Kbps(Temp("a.mp3")), 16);
  EXPECT_EQ(Kbps(Temp("b.mp3")), 16);
  // The failed item leaves neither output nor a .part file.
  EXPECT_FALSE(fs::exists(Temp("dup.mp3")));
  EXPECT_FALSE(fs::exists(Temp("dup.mp3.part")));
  // A batch with a failure ends with the negative tone rather than the end beep.
  EXPECT_EQ(CueLines().back(), "negative tone 440.00 1 4");
}

TEST_F(SonidoLame, TrialLeavesTheSampleAndBothReductions) {
  folder_.Write("origen/pequeno.mp3", std::string(15000, 'x'));
  // A lone MP3 under 20001 bytes: nothing happens.
  EXPECT_FALSE(PruebaReduccion(servicios_, Origen()));
  // The trial folder stays empty and no window opens.
  EXPECT_TRUE(Names(servicios_.layout.prb_red).empty());
  EXPECT_TRUE(progreso_.eventos.empty());

  MakeMp3(Origen() + "/grande.mp3", 12.0);
  MakeMp3(Origen() + "/muestra.mp3", 6.0);
  // A file left by an earlier trial, which must be gone afterwards.
  folder_.Write("prog/Temp/PrbRed/viejo.mp3", "an earlier trial");
  ajustes_.NNumNombreMP3 = 3;
  // With NNumNombreMP3 at 3, the two reductions are named 000.mp3 and 001.mp3.
  ASSERT_TRUE(PruebaReduccion(servicios_, Origen()));

  EXPECT_EQ(Names(servicios_.layout.prb_red), (std::set<std::string>{"sin_red.mp3", "000.mp3", "001.mp3"}));
  // sin_red.mp3 is a byte copy of muestra.mp3, the 6 s file, not of grande.mp3.
  EXPECT_EQ(folder_.Read("prog/Temp/PrbRed/sin_red.mp3"), folder_.Read("origen/muestra.mp3"));
  // 000 is the 8 kbit/s reduction and 001 the 16 kbit/s one.
  EXPECT_EQ(Kbps(servicios_.layout.prb_red + "/000.mp3"), 8);
  EXPECT_EQ(Kbps(servicios_.layout.prb_red + "/001.mp3"), 16);
  EXPECT_EQ(progreso_.eventos, Labels(2));
}

// An encoder under another file name is not a counted tool: the batch still
// runs each item once and ends.
TEST_F(SonidoLame, AnEncoderUnderAnotherNameRunsEachItemOnce) {
  const std::string encoder = folder_.File("codificador");
  // The link only resolves where /usr/bin/lame exists.
  fs::create_symlink("/usr/bin/lame", encoder);
  servicios_.programas.lame = encoder;
  MakeMp3(Origen() + "/muestra.mp3", 6.0);
  ajustes_.NNumNombreMP3 = 3;
  ASSERT_TRUE(PruebaReduccion(servicios_, Origen()));
  EXPECT_EQ(Names(servicios_.layout.prb_red), (std::set<std::string>{"sin_red.mp3", "000.mp3", "001.mp3"}));
  // Exactly two numbered labels: each item ran once.
  EXPECT_EQ(progreso_.eventos, Labels(2));
}

TEST_F(SonidoLame, FormatChangeBothWaysKeepsTheLengths) {
  const std::string book = kCorpus + "/nb-amis-start-wav";
  if (!fs::exists(book)) GTEST_SKIP() << "corpus absent: " << book;
  std::vector<std::string> wavs;
  for (const auto& entry : fs::directory_iterator(book))
    if (entry.path().extension() == ".wav") {
      wavs.push_back(entry.path().stem().string());
      fs::copy_file(entry.path(), Origen() + "/" + entry.path().filename().string());
    }
  // The book provides 8 WAVs; their stems name the expected outputs in both directions.
  ASSERT_EQ(wavs.size(), 8u);

  // WAV to MP3 into the origin itself.
  CambiarFormatoSonido(servicios_, FormatoSonido::kWavAMp3, Origen(), Destino());
  for (const std::string& name : wavs) {
    const std::string mp3 = Origen() + "/" + name + ".mp3";
    ASSERT_TRUE(audio::SoundFileComplete(mp3, mp3)) << name;
    EXPECT_NEAR(*audio::Mp3Seconds(mp3), *audio::WavSeconds(book + "/" + name + ".wav"), kTwoFrames) << name;
  }
  EXPECT_EQ(progreso_.eventos, Labels(8));
  // A batch without failures ends with the end-of-copy beep.
  EXPECT_EQ(CueLines().back(), "end-of-copy beep");

  // MP3 to WAV into the destination, a corrupt "x.mp3" among them.
  folder_.Write("origen/x.mp3", std::string(4000, 'Z'));
  // From here the output goes to the destination.
  ajustes_.CFSEnDestino = true;
  progreso_.eventos.clear();
  try {
    CambiarFormatoSonido(servicios_, FormatoSonido::kMp3AWav, Origen(), Destino());
    ADD_FAILURE() << "the corrupt file went unreported";
  } catch (const OrbalineError& e) {
    EXPECT_STREQ(e.what(), "Error: no se pudieron convertir 1 archivos:\r\nx.mp3");
  }
  // Nine items: the 8 new MP3s plus x.mp3, each counted though one fails.
  EXPECT_EQ(progreso_.eventos, Labels(9));
  EXPECT_EQ(CueLines().back(), "negative tone 440.00 1 4");
  std::set<std::string> expected;
  for (const std::string& name : wavs) {
    expected.insert(name + ".wav");
    const std::string wav = Destino() + "/" + name + ".wav";
    ASSERT_TRUE(audio::SoundFileComplete(wav, wav)) << name;  // RIFF, not MP3 data
    EXPECT_NEAR(*audio::WavSeconds(wav), *audio::WavSeconds(book + "/" + name + ".wav"), kTwoFrames) << name;
  }
  EXPECT_EQ(Names(Destino()), expected);  // no x.wav, no ".part"
}

TEST_F(SonidoLame, AFullDiskLeavesNoCutFileAndTheRestConverted) {
  // Names with blanks, quotes and accents go to lame as they are.
  const std::string corto2 = "canci\xC3\xB3n \"dos\"";
  // largo gets 30 s of sound and the others 1 s, so only largo's output runs into the 64 KiB limit
  // set below.
  for (const std::string& name : {std::string("corto1"), corto2, std::string("largo")}) {
    const std::vector<unsigned char> wav = audio::SineWav(name == "largo" ? 30.0 : 1.0);
    std::ofstream(Origen() + "/" + name + ".wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), wav.size());
  }
  folder_.Write("origen/largo.mp3", "the reader's older file");

  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  ASSERT_EQ(platform::LimitFileSize(64 * 1024), 0);  // lame inherits it
  std::string message;
  try {
    CambiarFormatoSonido(servicios_, FormatoSonido::kWavAMp3, Origen(), Destino());
  } catch (const OrbalineError& e) {
    message = e.what();
  }
  // Restored right after the call, since the catch swallows the error, so later tests are not
  // limited.
  setrlimit(RLIMIT_FSIZE, &before);

  // Only the long file failed; both 1 s files converted.
  EXPECT_EQ(message, "Error: no se pudieron convertir 1 archivos:\r\nlargo.wav");
  // The earlier largo.mp3 survives unchanged and no .part is left: the failed output does not
  // replace it.
  EXPECT_EQ(folder_.Read("origen/largo.mp3"), "the reader's older file");
  EXPECT_FALSE(fs::exists(Origen() + "/largo.mp3.part"));
  for (const std::string& name : {std::string("corto1"), corto2}) {
    const std::string mp3 = Origen() + "/" + name + ".mp3";
    EXPECT_TRUE(audio::SoundFileComplete(mp3, mp3)) << name;
  }
}

TEST_F(SonidoLame, MissingLameClosesTheWindowThenFails) {
  const std::vector<unsigned char> wav = audio::SineWav(0.5);
  std::ofstream(Origen() + "/a b.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
  servicios_.programas.lame.clear();  // none found at start-up
  // With no lame found, the job runs the path expected under otros_exe/lame, which this test
  // folder does not hold, so starting it fails.
  const std::string lame = servicios_.layout.otros_exe + "/lame/lame";
  try {
    CambiarFormatoSonido(servicios_, FormatoSonido::kWavAMp3, Origen(), Destino());
    ADD_FAILURE() << "no error";
  } catch (const OrbalineError& e) {
    // The message quotes the program and both file paths, the blank included.
    EXPECT_EQ(std::string(e.what()),
              "Error al ejecutar \"" + lame + "\" \"" + Origen() + "/a b.wav\" \"" + Origen() + "/a b.mp3\"");
  }
  // The window opened, counted the one item and closed before the error was raised.
  EXPECT_EQ(progreso_.eventos, (std::vector<std::string>{std::string("[") + kTituloUsandoLame + "]", "1 de 1",
                                                         "cerrada"}));
  // No output or part file is left beside the WAV.
  EXPECT_EQ(Names(Origen()), (std::set<std::string>{"a b.wav"}));
}

TEST_F(SonidoLame, NothingToConvertEndsSilently) {
  folder_.Write("origen/texto.txt", "no sound");
  // A folder without sound files: both jobs return without opening the window, playing a cue or
  // throwing.
  CambiarFormatoSonido(servicios_, FormatoSonido::kMp3AWav, Origen(), Destino());
  ReducirTamMP3(servicios_, Origen(), 0);
  EXPECT_TRUE(progreso_.eventos.empty());
  EXPECT_TRUE(CueLines().empty());
}

TEST_F(SonidoLame, ReadingTimeCountsNumberedFilesInTheDestination) {
  MakeMp3(Destino() + "/00000000.mp3", 2.0);
  MakeMp3(Destino() + "/Libro - 00000001.mp3", 3.0);
  MakeMp3(Destino() + "/notas.mp3", 4.0);
  fs::create_directories(Destino() + "/sub");
  MakeMp3(Destino() + "/sub/00000002.mp3", 1.0);
  folder_.Write("destino/00000003.mp3", "no frames at all");  // counts 0, the report goes on

  // Counting every MP3, the subfolder included: 2 + 3 + 4 + 1 + 0 = 10 s.
  EXPECT_EQ(HorasLectura(servicios_, Destino(), false), "0 horas 0 minutos 10 segundos");
  // Five tones, one per MP3 read, the frameless one included.
  EXPECT_EQ(CueLines(), ProgressTones(5));  // one tone per file
  // Counting only numbered names drops notas.mp3: 2 + 3 + 1 + 0 = 6 s.
  EXPECT_EQ(HorasLectura(servicios_, Destino(), true), "0 horas 0 minutos 6 segundos");
  // An empty folder reports zero.
  EXPECT_EQ(HorasLectura(servicios_, Origen(), false), "0 horas 0 minutos 0 segundos");

  // Joins the origin and destination times, each followed by its place, separated by CRLF.
  EXPECT_EQ(TextoDatosTiempoSonido("1 hora 0 minutos 1 segundo", "0 horas 2 minutos 0 segundos"),
            "1 hora 0 minutos 1 segundo de sonido en Origen.\r\n0 horas 2 minutos 0 segundos de sonido en Destino.");
}

TEST(NombreNumerado, AfterATitleOrAlone) {
  const struct {
    const char* base;
    bool numbered;
  } cases[] = {{"00000003", true}, {"Libro - 007", true}, {"- 5", false}, {"Libro - 7a", false},
               {"notas", false},   {"", false},           {"12 - 34", true}, {"A - B - 1", false}};
  // Numbered means all digits, or a title, " - " and digits; the cases show that an empty title, a
  // letter after the digits or a second " - " make it false.
  for (const auto& c : cases) EXPECT_EQ(NombreNumerado(c.base), c.numbered) << c.base;
}

}  // namespace
}  // namespace app
