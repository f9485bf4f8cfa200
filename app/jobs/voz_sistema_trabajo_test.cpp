/*
 * Runs TrabajoVozSistema from start to finish with the espeak system voice, real files under a
 * per-process temporary root, and recording doubles for dialogs, cues, the waiter and the modal
 * progress window. SetUp writes a two-line text into origen and points the layout's temp and TMP3
 * folders at that root. Correr calls Empezar once and then Tick every millisecond, as the copy
 * timer would. The tests check that the subfolder governs the numbering, the deletion question and
 * where the MP3 lands; that a cancel shows no window; and that each failure closes the window
 * before the error escapes.
 */
#include "app/jobs/voz_sistema_trabajo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/core/orbaline_error.h"
#include "app/dispatch/test_doubles.h"
#include "app/jobs/progreso_modal.h"
#include "audio/voice_settings.h"
#include "audio/voz_sistema.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The modal window's life, in order.
class ProgresoRegistrado : public ProgresoModal {
 public:
  // Mostrar and Cerrar are logged in call order so a test can check that the window closed last;
  // Boton keeps only the latest caption, which is the one the test compares.
  void Mostrar(const std::string& caption) override { eventos.push_back("mostrar " + caption); }
  void Boton(const std::string& texto) override { ultimo = texto; }
  void Cerrar() override { eventos.push_back("cerrar"); }
  std::vector<std::string> eventos;
  std::string ultimo;
};

class TrabajoVozSistemaTest : public testing::Test {
 protected:
  void SetUp() override {
    // Recording needs the espeak voice to be registered; without it the suite stops here instead
    // of failing later in odd ways.
    ASSERT_TRUE(audio::VozEspeak::Registrada());
    // The process id keeps parallel test processes apart, and remove_all clears anything left by
    // an earlier run before the folders are made again.
    root_ = fs::path(testing::TempDir()) / ("voz_sistema_" + std::to_string(getpid()));
    fs::remove_all(root_);
    for (const char* d : {"origen", "destino", "tmp3"}) fs::create_directories(root_ / d);
    std::ofstream(root_ / "origen/cap1.txt", std::ios::binary) << "Primera frase.\nSegunda frase.\n";
    // Three digits per number, so the names expected below are 000.wav and 000.mp3.
    ajustes_.NNumNombreMP3 = 3;
    ajustes_.Fragmentos = 8192;
    voz_.LeerTitulo = 0;
    voz_.VelSapi5 = 5;
    s_.dialogs = &dialogs_;
    s_.cues = &cues_;
    s_.waiter = &waiter_;
    s_.ajustes = &ajustes_;
    s_.voz = &voz_;
    s_.progreso_modal = &progreso_;
    s_.layout.folder = root_.string() + "/";
    s_.layout.temp = root_.string();
    s_.layout.tmp3_temp = (root_ / "tmp3").string();
    s_.programas.lame = "lame";
  }
  void TearDown() override { fs::remove_all(root_); }

  // Runs the job to its end as the copy timer would.
  void Correr(TrabajoVozSistema& t) {
    ASSERT_TRUE(t.Empezar());
    // Tick returns false once the job is over. The 10000-tick cap, with 1 ms sleeps, bounds the
    // run at about ten seconds of waiting, so a stuck job ends the loop instead of hanging the
    // test.
    for (int i = 0; i < 10000 && t.Tick(); ++i) usleep(1000);
  }

  fs::path root_;
  RecordingDialogs dialogs_;
  RecordingCues cues_;
  JoiningWaiter waiter_;
  Ajustes ajustes_;
  audio::AjustesVoz voz_;
  ProgresoRegistrado progreso_;
  ServiciosTrabajo s_;
};

// The subfolder is fixed from the first text: the question and the numbering
// look where the files land, and Yes starts the numbers again.
TEST_F(TrabajoVozSistemaTest, SubfolderTakesTheNumberingTheQuestionAndTheMp3Files) {
  ajustes_.SubcarpetaEnDestino = true;
  ajustes_.ConfirmarEliminacionAlCopiar = true;
  fs::create_directories(root_ / "destino/cap1");
  for (const char* n : {"000.mp3", "001.mp3"}) std::ofstream(root_ / "destino/cap1" / n) << "viejo";
  // A file of the same name directly in destino, outside the subfolder, shows that the question
  // and the deletion only look inside destino/cap1.
  std::ofstream(root_ / "destino/000.mp3") << "de otro libro";
  // Yes to the deletion question removes the old files and restarts the numbering at 000, so the
  // new recording takes 000.mp3 and 001.mp3 no longer exists.
  dialogs_.answers = {Answer::kYes};
  TrabajoVozSistema t(s_, {(root_ / "origen/cap1.txt").string()}, (root_ / "destino").string(), 0);
  Correr(t);
  EXPECT_EQ(dialogs_.asked, std::vector<std::string>{"¿Eliminar archivos existentes en Destino?"});
  EXPECT_TRUE(fs::exists(root_ / "tmp3/000.wav"));
  EXPECT_GT(fs::file_size(root_ / "destino/cap1/000.mp3"), 1000u);
  EXPECT_FALSE(fs::exists(root_ / "destino/cap1/001.mp3"));
  EXPECT_TRUE(fs::exists(root_ / "destino/000.mp3"));  // outside the subfolder: left alone
  EXPECT_EQ(progreso_.eventos.front(), "mostrar ORBALINE - [Usando SAPI5]");
  EXPECT_EQ(progreso_.ultimo, "1 de 1");  // lame's count after the recording's "100% 1 de 1"
  EXPECT_EQ(cues_.progress_hz.size(), 2u);  // the WAV closed, then lame's item
  EXPECT_EQ(cues_.end_of_copy, 1);
}

TEST_F(TrabajoVozSistemaTest, CancelStartsNothing) {
  ajustes_.ConfirmarEliminacionAlCopiar = true;
  // An existing MP3 makes Empezar ask the deletion question; no answer is scripted, and the test
  // expects Empezar to return false before any window is shown.
  std::ofstream(root_ / "destino/000.mp3") << "viejo";
  TrabajoVozSistema t(s_, {(root_ / "origen/cap1.txt").string()}, (root_ / "destino").string(), 0);
  EXPECT_FALSE(t.Empezar());
  EXPECT_TRUE(progreso_.eventos.empty());
}

// A failure closes the progress window before the reader hears of it.
TEST_F(TrabajoVozSistemaTest, FailuresCloseTheProgressWindowFirst) {
  struct Caso {
    const char* nombre;
    std::string tmp3;
    std::string lame;
    std::string error;
  };
  // The TMP3 folder of the first case does not exist, so writing the first WAV fails and the error
  // names this path.
  const std::string wav_imposible = (root_ / "no-existe/000.wav").string();
  for (const Caso& c : {Caso{"unwritable WAV", (root_ / "no-existe").string(), "lame", "Error al escribir [" + wav_imposible + "]"},
                        Caso{"lame missing", (root_ / "tmp3").string(), "/no/lame", "Error al ejecutar "}}) {
    // One fixture serves both cases, so the event log is cleared and the layout and lame settings
    // are overwritten on each pass.
    progreso_.eventos.clear();
    s_.layout.tmp3_temp = c.tmp3;
    s_.programas.lame = c.lame;
    TrabajoVozSistema t(s_, {(root_ / "origen/cap1.txt").string()}, (root_ / "destino").string(), 0);
    ASSERT_TRUE(t.Empezar());
    std::string error;
    try {
      for (int i = 0; i < 10000 && t.Tick(); ++i) usleep(1000);
    } catch (const OrbalineError& e) {
      error = e.what();
      EXPECT_EQ(progreso_.eventos.back(), "cerrar") << c.nombre;
    }
    // rfind(prefix, 0) == 0 is a starts-with test. If nothing was thrown, error stays empty and
    // fails this check, because both expected prefixes are non-empty.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.nombre << ": " << error;
  }
}

}  // namespace
}  // namespace app
