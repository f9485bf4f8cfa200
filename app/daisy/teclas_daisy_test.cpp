/*
 * Checks the key table case by case, then drives TeclasDaisy end to end. The end-to-end tests run
 * against a writable copy of a shared DAISY book on the real player with a synchronous fake sink.
 * The fixture redirects the cue log, audio device and data folder through environment variables,
 * and scripts the dialog answers in order. Helpers read back the cue log, the playing file name
 * and the stored resume clip. The fixture tests skip when the shared corpus is absent.
 */
#include "app/daisy/teclas_daisy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/dialogs/scripted_dialogs.h"
#include "app/files/test_folder.h"
#include "audio/cue_service.h"
#include "platform/ini_file.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using T = TeclaDaisy;

// The braces follow TeclaDaisy's field order: tipo, letra, digito, shift, ctrl, alt.
TeclaDaisy Letra(char c, bool shift = false, bool ctrl = false) { return {T::kLetra, c, 0, shift, ctrl, false}; }
TeclaDaisy Digito(int d, bool shift = false) { return {T::kDigito, 0, d, shift, false, false}; }
TeclaDaisy Tecla(T::Tipo tipo, bool shift = false, bool ctrl = false, bool alt = false) {
  return {tipo, 0, 0, shift, ctrl, alt};
}

// Each row pins both the command and whether the key opens the library, covering the
// exact-modifier rule and the keys that ignore it.
TEST(TeclasDaisyTable, ModifiersExactExceptWhereHeld) {
  const struct {
    const char* name;
    TeclaDaisy tecla;
    ComandoDaisy comando;
    bool opens;
  } cases[] = {
      {"Escape Ctrl+Alt", Tecla(T::kEscape, false, true, true), {Orden::kDetener}, false},
      {"Ctrl+S", Letra('S', false, true), {Orden::kDetener}, true},
      {"S", Letra('S'), {}, true},
      {"F9", Tecla(T::kF9), {Orden::kSubirNivel}, false},
      {"Shift+F9", Tecla(T::kF9, true), {Orden::kBajarNivel}, false},
      {"Ctrl+F9", Tecla(T::kF9, false, true), {}, false},
      {"Shift+Space", Tecla(T::kEspacio, true), {Orden::kTocarPausar}, true},
      {"Ctrl+P", Letra('P', false, true), {Orden::kTocarPausar}, true},
      {"Shift+Delete", Tecla(T::kSuprimir, true), {}, false},
      {"Ctrl+Shift+M", Letra('M', true, true), {Orden::kEliminarMarcaActual}, true},
      {"Ctrl+Alt+M", {T::kLetra, 'M', 0, false, true, true}, {Orden::kAnadirMarca}, true},
      {"Ctrl+Shift+L", Letra('L', true, true), {Orden::kEliminarLibro}, true},
      {"Shift+L", Letra('L', true), {Orden::kLibroAnterior}, true},
      {"Ctrl+L", Letra('L', false, true), {}, true},
      {"Ctrl+Home", Tecla(T::kInicio, false, true), {Orden::kInicioLibro}, false},
      {"Home", Tecla(T::kInicio), {}, false},
      {"Ctrl+C", Letra('C', false, true), {Orden::kCrearLibro}, false},
      {"Shift+C", Letra('C', true), {Orden::kSeccionAnterior}, true},
      {"P", Letra('P'), {Orden::kClipSiguiente}, true},
      {"Shift+2", Digito(2, true), {Orden::kEncabezamientoAnterior, 2}, true},
      {"6", Digito(6), {Orden::kEncabezamientoSiguiente, 6}, true},
      {"7", Digito(7), {}, false},
      {"Shift+G", Letra('G', true), {Orden::kPaginaAnterior}, true},
      {"M", Letra('M'), {Orden::kMarcaSiguiente}, true},
      {"Shift+I", Letra('I', true), {Orden::kIrAMarca}, true},
      {"Alt+I", {T::kLetra, 'I', 0, false, false, true}, {}, true},
      {"Tab", Tecla(T::kTab), {}, true},
  };
  // The row name is streamed into each failure so a broken row can be identified.
  for (const auto& c : cases) {
    EXPECT_EQ(ComandoDeTecla(c.tecla), c.comando) << c.name;
    EXPECT_EQ(AbreLaBiblioteca(c.tecla), c.opens) << c.name;
  }
}

// A trailing carriage return is dropped so that files with CRLF line ends compare like LF ones.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Owner write permission is added to every copied entry and to the root, so the tests can write
// marks and delete the book folder.
void CopyBook(const std::string& name, const fs::path& to) {
  fs::copy(fs::path(ORB_SHARED_DIR) / "corpus/daisy" / name, to, fs::copy_options::recursive);
  for (const auto& entry : fs::recursive_directory_iterator(to))
    fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
  fs::permissions(to, fs::perms::owner_write, fs::perm_options::add);
}

// The keys on the real player (GStreamer on a fake sink), the cue log and
// scripted answers.
class TeclasDaisyTest : public testing::Test {
 protected:
  // sync=true makes the fake sink follow the clock, so positions advance in real time as the tick
  // test expects.
  void SetUp() override {
    if (!fs::exists(fs::path(ORB_SHARED_DIR) / "corpus/daisy/es-amis-ayuda"))
      GTEST_SKIP() << "the shared DAISY corpus is absent";
    setenv("ORBALINE_CUE_LOG", (folder_ / "cues.log").c_str(), 1);
    setenv("ORBALINE_ALSA_DEVICE", "null", 1);
    setenv("ORBALINE_AUDIO_SINK", "fakesink sync=true", 1);
    setenv("XDG_DATA_HOME", (folder_ / "datos").c_str(), 1);
    fs::create_directories(library_);
    CopyBook("es-amis-ayuda", fs::path(library_) / "es-amis-ayuda");
  }
  // The variables are cleared so that later tests in the process do not inherit them.
  void TearDown() override {
    for (const char* name : {"ORBALINE_CUE_LOG", "ORBALINE_ALSA_DEVICE", "ORBALINE_AUDIO_SINK", "XDG_DATA_HOME"})
      unsetenv(name);
  }

  // The log is deleted after reading, so each call returns only the cues since the previous one.
  // Each line is cut at its second blank, for example to "step beep". A line with fewer blanks is
  // kept whole, because find returns npos.
  std::vector<std::string> Cues() {
    std::vector<std::string> cues = Lines(folder_ / "cues.log");
    fs::remove(folder_ / "cues.log");
    for (std::string& line : cues) {
      const size_t blank = line.find(' ', line.find(' ') + 1);
      line = line.substr(0, blank);  // "negative tone", "step beep"
    }
    return cues;
  }
  std::string Playing() { return fs::path(player_.Path()).filename().string(); }
  // Returns -1 when the book has no stored resume clip.
  int Resume() {
    return platform::IniFile(library_ + "/es-amis-ayuda/info_di/libdaisy.ini")
        .ReadInteger("Datos DAISY", "ContinuarLectura", -1);
  }
  // Every key uses library index 0 and the caption "ORBALINE".
  void Key(const TeclaDaisy& tecla) { teclas_.Tecla(tecla, 0, "ORBALINE"); }

  TestFolder folder_;
  // This depends on folder_ being declared, and so built, first.
  std::string library_ = folder_ / "Leer en formato DAISY";
  audio::CueService cues_{audio::CueSettings{}};
  // Answers are consumed in order. The first delete-marks question gets "no", and later questions
  // get "si".
  ScriptedDialogs dialogs_{{"no", "si", "si", "si"}};
  JoiningWaiter waiter_;
  NoProgress progress_;
  audio::DaisyPlayer player_;
  std::vector<bool> timer_;
  daisy::ReadingState estado_;
  // The timer hook records every on and off, so the tests can check the last state.
  AperturaDaisy apertura_{estado_, {dialogs_, cues_, waiter_, player_, [this](bool on) { timer_.push_back(on); },
                                    {}, library_, folder_ / "orb_hst.txt", 1}};
  TeclasDaisy teclas_{apertura_, estado_, FileOperationServices{dialogs_, waiter_, progress_}};
};

TEST_F(TeclasDaisyTest, KeysJumpMarkAndDeleteOnTheRealPlayer) {
  // The library opens and plays its first file, but the digit is not also run as a heading jump.
  Key(Digito(2));  // the first key only opens the library
  ASSERT_EQ(estado_.books().size(), 1u);
  EXPECT_EQ(Playing(), "01_AMIS.mp3");
  // Only progress tones may be logged while the library is opened.
  for (const std::string& cue : Cues()) EXPECT_EQ(cue, "progress tone");

  Key(Digito(2));
  // The second 2 jumps to the next level-2 heading in another file and stores its clip as the
  // resume point.
  EXPECT_EQ(Playing(), "05_Mientras_lee_un_libro.mp3");
  EXPECT_EQ(player_.Mode(), audio::PlayerMode::kPlaying);
  EXPECT_NEAR(player_.Position(), 0, 60);
  EXPECT_EQ(Resume(), 28);
  // Ctrl+M writes one mark line. Its first field is the sound file name in lowercase.
  Key(Letra('M', false, true));
  const std::vector<std::string> marks = Lines(library_ + "/es-amis-ayuda/info_di/ncc.md");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].substr(0, marks[0].find('|') + 1), "05_mientras_lee_un_libro.mp3|");

  Key(Digito(2, true));  // back over the start: the beep
  Key(Digito(4));        // no level 4 headings
  Key(Letra('G'));       // no pages
  EXPECT_EQ(Playing(), "56_Paquetes_de_Idiomas.mp3");
  EXPECT_EQ(estado_.current_clip(), 267);
  // F9 on level 10 wraps round to level 1.
  Key(Tecla(T::kF9));  // 10 -> 1
  EXPECT_EQ(player_.Level(), 1);
  EXPECT_EQ(Cues(), (std::vector<std::string>{"step beep", "negative tone", "negative tone", "step tone"}));

  // Delete: "no" keeps the marks, "si" removes them and confirms.
  Key(Tecla(T::kSuprimir));
  EXPECT_TRUE(fs::exists(library_ + "/es-amis-ayuda/info_di/ncc.md"));
  // The second Delete gets the scripted "si".
  Key(Tecla(T::kSuprimir));
  EXPECT_FALSE(fs::exists(library_ + "/es-amis-ayuda/info_di/ncc.md"));
  EXPECT_EQ(Cues(), std::vector<std::string>{"affirmative tone"});
  ASSERT_EQ(dialogs_.asked().size(), 2u);
  EXPECT_EQ(dialogs_.asked()[0].text, kEliminarMarcasPregunta);

  // Escape closes; the resume clip stays the last jump's.
  Key(Tecla(T::kEscape));
  // Escape closes the player and switches the timer off, but keeps the resume clip stored by the
  // last jump.
  EXPECT_EQ(player_.Mode(), audio::PlayerMode::kClosed);
  EXPECT_EQ(timer_.back(), false);
  EXPECT_EQ(Resume(), 267);

  // Ctrl+Shift+L: the folder goes to the Trash; the library is empty then,
  // and the next key gives the negative cue.
  Key(Letra('L', true, true));
  // The whole book folder is gone, and both the book list and the reading lists are empty.
  EXPECT_FALSE(fs::exists(library_ + "/es-amis-ayuda"));
  EXPECT_TRUE(estado_.books().empty());
  EXPECT_TRUE(estado_.lists().empty());
  Cues();
  // P still asks to open the library, which finds no book and gives a negative cue.
  Key(Letra('P'));
  EXPECT_EQ(Cues(), std::vector<std::string>{"negative tone"});
}

// Moving the book's files up makes the book folder equal the library, so deletion is refused
// before any dialog is shown.
TEST_F(TeclasDaisyTest, ABookAtTheLibraryRootIsNotDeleted) {
  for (const auto& entry : fs::directory_iterator(fs::path(library_) / "es-amis-ayuda"))
    fs::rename(entry.path(), fs::path(library_) / entry.path().filename());
  Key(Letra('P'));
  ASSERT_EQ(estado_.books().size(), 1u);
  Cues();
  Key(Letra('L', true, true));
  EXPECT_EQ(Cues(), std::vector<std::string>{"negative tone"});
  EXPECT_TRUE(dialogs_.asked().empty());
  EXPECT_TRUE(fs::exists(library_ + "/ncc.html"));
}

// Real time: the tick follows the clips of the file playing; Space holds
// the position and resumes it.
TEST_F(TeclasDaisyTest, TheTickFollowsThePlayerAndSpacePauses) {
  // P opens the library, then Ctrl+Home goes to the start of the book.
  Key(Letra('P'));
  Key(Tecla(T::kInicio, false, true));
  // Each tick waits 500 ms of real playback before polling.
  auto ticks = [&](int n) {
    for (int i = 0; i < n; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      teclas_.EstadoReproduccionDaisy();
    }
  };
  ticks(5);  // 2.5 s: clip 1 starts at 1.73 s
  EXPECT_EQ(estado_.current_clip(), 1);
  Key(Tecla(T::kEspacio));
  // While paused, two ticks may move the position by at most 60 ms and must leave the clip
  // unchanged.
  const long long held = player_.Position();
  ticks(2);
  EXPECT_NEAR(player_.Position(), held, 60);
  EXPECT_EQ(estado_.current_clip(), 1);
  Key(Tecla(T::kEspacio));
  ticks(1);
  // After resuming, one tick should add about 500 ms, with 120 ms of tolerance.
  EXPECT_NEAR(player_.Position(), held + 500, 120);
  EXPECT_EQ(Resume(), 0);  // the tick saves nothing
}

TEST_F(TeclasDaisyTest, ACorruptSoundFileGivesTheNegativeCueAndStopsTheTimer) {
  Key(Letra('P'));
  ASSERT_EQ(estado_.books().size(), 1u);
  // The next section's file is overwritten with 4096 bytes that are not valid MP3.
  std::ofstream(library_ + "/es-amis-ayuda/02_Qu_es_AMIS.mp3", std::ios::binary) << std::string(4096, 'x');
  Cues();
  const auto start = std::chrono::steady_clock::now();
  Key(Letra('C'));  // the next section: 02_Qu_es_AMIS.mp3
  // The decoding failure must be noticed within three seconds, not after a long wait.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(Cues(), std::vector<std::string>{"negative tone"});
  EXPECT_EQ(player_.Mode(), audio::PlayerMode::kClosed);
  EXPECT_EQ(timer_.back(), false);
  // A tick after the failure must leave the player closed.
  teclas_.EstadoReproduccionDaisy();  // the tick finds nothing to follow
  EXPECT_EQ(player_.Mode(), audio::PlayerMode::kClosed);
}

}  // namespace
}  // namespace app
