// The book authoring window opened with Ctrl+C from the reading field: a
// project recorded from a live test source, saved as MP3, marked while it
// plays, and made into a book the library opens; boxes answered by script,
// cues read from the cue log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/daisy/crear/wav.h"
#include "app/dialogs/a11y_check.h"
#include "app/window/crear_libro_daisy.h"
#include "app/window/main_window.h"
#include "app/window/window_test_environment.h"
#include "platform/process_starter.h"

// Tells LeakSanitizer to ignore leaks reported inside the fontconfig library.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace app {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a missing file gives an empty string.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Finds controls by accessible name, the way a screen reader names them; the first match is
// returned, or null if none.
template <typename W>
W* Named(QWidget* root, const char* name) {
  for (W* w : root->findChildren<W*>())
    if (w->accessibleName() == QString::fromUtf8(name)) return w;
  return nullptr;
}

// Length from the WAV header, assuming 2 bytes per sample: 33075 bytes at 11025 Hz give 1.5 s. It
// gives -1 for an unreadable header and sets rate only on success.
double Seconds(const fs::path& wav, int& rate) {
  crear::FormatoWav f;
  std::string error;
  if (!crear::LeerFormatoWav(wav.string(), f, error)) return -1;
  rate = f.tasa;
  return f.bytes / 2.0 / f.tasa;
}

class CrearLibroDaisyTest : public testing::Test {
 protected:
  void SetUp() override {
    test_app::EnsureApplication();
    // One root per process, so parallel runs don't share files.
    root_ = fs::path(testing::TempDir()) / ("crear_libro_" + std::to_string(getpid()));
    fs::remove_all(root_);
    for (const char* f : {"programa", "home", "lib"}) fs::create_directories(root_ / f);
    // Playback goes to a synced fake sink and recording comes from a live test tone, so takes last
    // as long as the test waits. Dialog answers are scripted, and shown messages and cues are
    // logged for checking at the end.
    setenv("ORBALINE_ALSA_DEVICE", "no_such_alsa_device", 1);
    setenv("ORBALINE_AUDIO_SINK", "fakesink sync=true", 1);
    setenv("ORBALINE_AUDIO_SOURCE", "audiotestsrc is-live=true", 1);
    setenv("ORBALINE_ANSWERS", (root_ / "answers.txt").c_str(), 1);
    setenv("ORBALINE_ASKED", (root_ / "asked.txt").c_str(), 1);
    setenv("ORBALINE_CUE_LOG", (root_ / "cues.txt").c_str(), 1);
    env_ = WindowTestEnvironment(root_);
    // PATH supplies lame; the failure test puts a failing lame ahead of it.
    env_.search_path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin";
  }
  void TearDown() override {
    // The window goes first, so no dialog outlives the environment or folder it uses.
    window_.reset();
    for (const char* name : {"ORBALINE_ANSWERS", "ORBALINE_ASKED", "ORBALINE_AUDIO_SINK", "ORBALINE_AUDIO_SOURCE",
                             "ORBALINE_ALSA_DEVICE", "ORBALINE_CUE_LOG"})
      unsetenv(name);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path root_;
  StartupEnvironment env_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(CrearLibroDaisyTest, RecordedMarkedAndMadeIntoALibraryBook) {
  std::ofstream(root_ / "answers.txt") << "aceptar Cuentos & leyendas\n"  // Nuevo proyecto...
                                          "aceptar Muy baja (11025Hz)\n"  // Ctrl+L
                                          "si\nsi\n"                      // delete 0000.wav, take the .bak back
                                          "aceptar\n"                    // only the last entry goes
                                          "si\n";                         // delete the last entry
  auto startup = std::make_unique<Startup>(env_);
  CreationPlan plan = startup->FormCreate({}, false);
  window_ = std::make_unique<MainWindow>(std::move(startup), std::move(plan));
  window_->show();
  QPlainTextEdit* lectura = Named<QPlainTextEdit>(window_.get(), "DAISY instantáneo");
  ASSERT_NE(lectura, nullptr);

  fs::path proyecto, libro;
  bool visto = false;
  // Runs once the modal dialog opened by Ctrl+C below enters its event loop. visto proves it ran,
  // because keyClick only returns after the dialog closes.
  QTimer::singleShot(0, [&] {
    auto* w = dynamic_cast<CrearLibroDaisy*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    visto = true;
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));  // the window's shortcuts (Ctrl+L) need it
    EXPECT_EQ(w->windowTitle().toStdString(), kCaptionCrearLibro);
    EXPECT_THAT(a11y::UnnamedControls(w), testing::IsEmpty());
    auto* proyectos = Named<QListWidget>(w, "Proyectos");
    auto* sonidos = Named<QListWidget>(w, "Audio actual");
    auto* memo = Named<QPlainTextEdit>(w, "Escuchar y grabar");
    auto* tipos = Named<QListWidget>(w, "Añadir");
    auto* datos = Named<QListWidget>(w, "Datos actuales");
    // A fresh root has no projects, so the placeholder row is selected.
    EXPECT_EQ(proyectos->currentItem()->text().toStdString(), kSinArchivos);
    EXPECT_EQ(tipos->currentItem()->text().toStdString(), "Nivel de encabezamiento 1");

    Named<QPushButton>(w, "Nuevo proyecto...")->click();
    ASSERT_EQ(proyectos->currentItem()->text().toStdString(), "Cuentos & leyendas");
    proyecto = fs::path(w->CarpetaProyectos()) / "Cuentos & leyendas";
    libro = fs::path(w->CarpetaProyectos()).parent_path() / "Leer en formato DAISY" / "Cuentos & leyendas";
    memo->setFocus();
    // Uses the second answer, quality 2, so new WAVs get 11025 Hz; the rate and the ini are
    // checked later.
    QTest::keyClick(memo, Qt::Key_L, Qt::ControlModifier);

    // Two takes: the second is appended, the first kept as the .bak.
    int rate = 0;
    // The first take creates 0000.wav, so the help line shows "Grabar 0000.wav:".
    QTest::keyClick(memo, Qt::Key_G);
    ASSERT_TRUE(w->Grabando());
    EXPECT_TRUE(memo->toPlainText().startsWith("Grabar 0000.wav:"));
    QTest::qWait(1500);
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_NEAR(Seconds(proyecto / "0000.wav", rate), 1.5, 0.3);
    EXPECT_EQ(rate, 11025);
    const std::string primera = Read(proyecto / "0000.wav");
    // The second take goes into the same file. The first is copied to 0000.bak, and 1.5 + 1.0 s
    // gives about 2.5 s.
    QTest::keyClick(memo, Qt::Key_G);
    QTest::qWait(1000);
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_NEAR(Seconds(proyecto / "0000.wav", rate), 2.5, 0.4);
    EXPECT_EQ(Read(proyecto / "0000.bak"), primera);

    // Deleted, and taken back from the .bak.
    sonidos->setFocus();
    // Uses the two "si" answers: deleting the file and restoring it from the .bak, which then
    // disappears.
    QTest::keyClick(sonidos, Qt::Key_Delete);
    EXPECT_EQ(Read(proyecto / "0000.wav"), primera);
    EXPECT_FALSE(fs::exists(proyecto / "0000.bak"));

    // A take still running when Ctrl+G comes is saved first.
    memo->setFocus();
    // The take is appended before conversion, so the WAV stays near 2.5 s, and the list then holds
    // the MP3 and the WAV.
    QTest::keyClick(memo, Qt::Key_G);
    QTest::qWait(1000);
    QTest::keyClick(memo, Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(w->Grabando());
    EXPECT_NEAR(Seconds(proyecto / "0000.wav", rate), 2.5, 0.4);
    EXPECT_TRUE(fs::exists(proyecto / "0000.mp3"));
    EXPECT_FALSE(fs::exists(proyecto / "tmp.wav"));
    ASSERT_EQ(sonidos->count(), 2);

    // Marks while the MP3 plays: a heading at 0, a page, a paragraph.
    sonidos->setCurrentRow(0);
    ASSERT_EQ(sonidos->currentItem()->text().toStdString(), "0000.mp3");
    Named<QPushButton>(w, "Añadir entrada")->click();
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Space);
    QTest::qWait(1200);
    // The pause at about 1200 ms switches the suggested type from heading to Paragraph.
    QTest::keyClick(memo, Qt::Key_Space);
    EXPECT_NEAR(w->Posicion(), 1200, 300);
    EXPECT_EQ(tipos->currentItem()->text().toStdString(), "Párrafo");
    tipos->setCurrentRow(0);
    Named<QPushButton>(w, "Añadir entrada")->click();
    tipos->setCurrentRow(1);
    // Resumes from 1200 ms, so the paragraph lands near 2000 ms.
    QTest::keyClick(memo, Qt::Key_Space);
    QTest::qWait(800);
    QTest::keyClick(memo, Qt::Key_Space);
    Named<QPushButton>(w, "Añadir entrada")->click();
    ASSERT_EQ(datos->count(), 3);
    EXPECT_EQ(datos->item(2)->text().toStdString(), "Párrafo");
    // Space in "Datos actuales" plays from the entry's clip; A moves on.
    datos->setFocus();
    datos->setCurrentRow(1);
    // Space jumps to the page entry's start, near 1200 ms.
    QTest::keyClick(datos, Qt::Key_Space);
    EXPECT_NEAR(w->Posicion(), 1200, 300);
    const long long inicio_pagina = w->Posicion();
    // Uses the "aceptar" answer for the message refusing a row that isn't last.
    QTest::keyClick(datos, Qt::Key_Delete);  // not the last: refused
    EXPECT_EQ(datos->count(), 3);
    memo->setFocus();
    // A moves forward by 1% of the length from the page start.
    QTest::keyClick(memo, Qt::Key_A);
    EXPECT_GT(w->Posicion(), inicio_pagina);
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_EQ(w->Posicion(), 0);
    datos->setFocus();
    datos->setCurrentRow(2);
    // Uses the last "si"; the paragraph goes, and the checked clip-end text must then be found in
    // 0000.obj.
    QTest::keyClick(datos, Qt::Key_Delete);
    EXPECT_EQ(datos->count(), 2);
    EXPECT_NE(Read(proyecto / "0000.obj").find("clip-end=\"npt=%final%s\""), std::string::npos);

    // Building closes the dialog, which lets the keyClick below return.
    Named<QPushButton>(w, "Crear libro en biblioteca")->click();
  });
  lectura->setFocus();
  QTest::keyClick(lectura, Qt::Key_C, Qt::ControlModifier);
  ASSERT_TRUE(visto);
  ASSERT_FALSE(HasFatalFailure());

  const std::string ncc = Read(libro / "ncc.html");
  // One heading and one page remain, with two TOC items, and the title is HTML-escaped.
  for (const char* parte : {"id=\"hdr_0001\"", "id=\"pag_0001\"", "<meta name=\"ncc:page-normal\" content=\"1\"/>",
                            "<meta name=\"ncc:tocitems\" content=\"2\"/>", "Cuentos &amp; leyendas"}) {
    EXPECT_NE(ncc.find(parte), std::string::npos) << parte;
  }
  EXPECT_TRUE(fs::exists(libro / "0000.smil"));
  EXPECT_TRUE(fs::exists(libro / "0000.mp3"));
  platform::ProcessSpec check;
  // An external script validates the built book.
  check.argv = {"python3", std::string(ORB_SOURCE_DIR) + "/tests/tools/daisy_check.py", libro.string(), "--title",
                "Cuentos & leyendas"};
  platform::Process p;
  std::string error;
  ASSERT_TRUE(p.Start(check, error)) << error;
  p.Wait();
  EXPECT_EQ(p.ExitCode(), 0);

  const std::string asked = Read(root_ / "asked.txt");
  EXPECT_NE(asked.find("¿Sustituir el archivo eliminado por la copia de seguridad?"), std::string::npos) << asked;
  EXPECT_NE(asked.find("¿Eliminar \"Párrafo\"?"), std::string::npos) << asked;
  EXPECT_NE(asked.find("Sólo se puede eliminar el último elemento añadido."), std::string::npos) << asked;
  EXPECT_NE(Read(root_ / "programa/orbaline.ini").find("CalGrabCrearDaisy=2"), std::string::npos);
  EXPECT_NE(Read(root_ / "cues.txt").find("end-of-copy"), std::string::npos);
}

// lame fails: the old MP3 stays, the failure is reported as a batch's is,
// and no end-of-copy cue sounds. Ctrl+G on an MP3 is refused; closing the
// window during a take keeps what was recorded.
TEST_F(CrearLibroDaisyTest, FailedLameKeepsTheOldMp3AndClosingKeepsTheTake) {
  const fs::path bin = root_ / "bin";
  fs::create_directories(bin);
  // A lame that always exits 1, put first on the search path.
  std::ofstream(bin / "lame") << "#!/bin/sh\nexit 1\n";
  fs::permissions(bin / "lame", fs::perms::owner_all);
  env_.search_path = bin.string() + ":" + env_.search_path;
  std::ofstream(root_ / "answers.txt") << "aceptar Nuevo\n";
  auto startup = std::make_unique<Startup>(env_);
  CreationPlan plan = startup->FormCreate({}, false);
  window_ = std::make_unique<MainWindow>(std::move(startup), std::move(plan));
  window_->show();
  QPlainTextEdit* lectura = Named<QPlainTextEdit>(window_.get(), "DAISY instantáneo");
  ASSERT_NE(lectura, nullptr);

  fs::path proyecto;
  bool visto = false;
  QTimer::singleShot(0, [&] {
    auto* w = dynamic_cast<CrearLibroDaisy*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    visto = true;
    proyecto = fs::path(w->CarpetaProyectos()) / "Viejo";
    fs::create_directories(proyecto);
    // A project made on disk with a 4-byte-data WAV at 11025 Hz and a dummy MP3.
    std::ofstream(proyecto / "0000.wav", std::ios::binary) << crear::CabeceraWav(11025, 4) << std::string("\1\0\2\0", 4);
    std::ofstream(proyecto / "0000.mp3") << "viejo";
    // Creates "Nuevo" from the answer; the relist also shows "Viejo" at row 1.
    Named<QPushButton>(w, "Nuevo proyecto...")->click();  // lists "Viejo" too
    auto* proyectos = Named<QListWidget>(w, "Proyectos");
    proyectos->setCurrentRow(1);
    ASSERT_EQ(proyectos->currentItem()->text().toStdString(), "Viejo");
    auto* sonidos = Named<QListWidget>(w, "Audio actual");
    auto* memo = Named<QPlainTextEdit>(w, "Escuchar y grabar");
    ASSERT_EQ(sonidos->count(), 2);
    sonidos->setCurrentRow(1);
    memo->setFocus();
    // Row 1 is the WAV. lame fails, the MP3 keeps its old text, and tmp.wav is still removed.
    QTest::keyClick(memo, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Read(proyecto / "0000.mp3"), "viejo");
    EXPECT_FALSE(fs::exists(proyecto / "tmp.wav"));
    sonidos->setCurrentRow(0);
    // An MP3 is refused with an information message.
    QTest::keyClick(memo, Qt::Key_G, Qt::ControlModifier);

    sonidos->setCurrentRow(1);
    // Records into the existing 11025 Hz WAV. Escape in the project list isn't filtered, so it
    // closes the dialog, and reject keeps the take.
    QTest::keyClick(memo, Qt::Key_G);
    ASSERT_TRUE(w->Grabando());
    QTest::qWait(500);
    proyectos->setFocus();
    QTest::keyClick(proyectos, Qt::Key_Escape);
  });
  lectura->setFocus();
  QTest::keyClick(lectura, Qt::Key_C, Qt::ControlModifier);
  ASSERT_TRUE(visto);
  ASSERT_FALSE(HasFatalFailure());
  int rate = 0;
  // A 0.5 s take plus the 2 old samples gives about 0.5 s, and the take file is gone.
  EXPECT_NEAR(Seconds(proyecto / "0000.wav", rate), 0.5, 0.25);
  EXPECT_FALSE(fs::exists(proyecto / ".grabacion.wav"));
  const std::string asked = Read(root_ / "asked.txt");
  EXPECT_NE(asked.find("Error: no se pudieron convertir 1 archivos:\\r\\n0000.mp3"), std::string::npos) << asked;
  EXPECT_NE(asked.find("Sólo se pueden guardar como MP3 archivos WAV."), std::string::npos) << asked;
  const std::string cues = Read(root_ / "cues.txt");
  EXPECT_EQ(cues.find("end-of-copy"), std::string::npos) << cues;
  EXPECT_NE(cues.find("negative"), std::string::npos) << cues;
}

}  // namespace
}  // namespace app
