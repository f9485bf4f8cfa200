// The sound commands in the window: named menu items with their keys, the
// format question (from the menu and from the conversion list), the progress
// window of a real lame batch, and the reading-time box.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/dialogs/a11y_check.h"
#include "app/dispatch/conversion_list.h"
#include "app/jobs/lote_lame.h"
#include "app/window/confirme.h"
#include "app/window/formato_sonido_dialog.h"
#include "app/window/main_window.h"
#include "app/window/window_test_environment.h"
#include "app/window/ventana_progreso_modal.h"
#include "audio/lame_test_sound.h"
#include "platform/process_starter.h"

// Tests the main window's sound commands end to end against a throwaway folder tree. The fixture
// builds a root with program, home, lib, origin and destination folders, then points the audio and
// dialog environment variables at a missing ALSA device, a fakesink and answers/asked files in
// that root. Open then builds the real window from that environment and fills its Origen and
// Destino fields. Triggering a command runs modal dialogs that block the call, so tests schedule
// QTimer callbacks beforehand to inspect and answer those dialogs from inside the nested event
// loop. Asked reads back what the window recorded there, and an empty result means nothing was
// recorded.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace app {
namespace {

namespace fs = std::filesystem;
using testing::IsEmpty;

class SoundWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    test_app::EnsureApplication();
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // The folder name joins the test name and the process id, so tests and parallel runs never
    // share a tree, and remove_all clears anything left from an earlier run with the same name.
    root_ = fs::path(testing::TempDir()) / ("sound_window_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(root_);
    for (const char* f : {"programa", "home", "lib", "origen", "destino"}) fs::create_directories(root_ / f);
    // The answers file is created empty before its path is exported, so it exists whenever it is
    // read.
    std::ofstream(root_ / "answers.txt") << "";
    setenv("ORBALINE_ALSA_DEVICE", "no_such_alsa_device", 1);
    setenv("ORBALINE_AUDIO_SINK", "fakesink", 1);
    setenv("ORBALINE_ANSWERS", (root_ / "answers.txt").c_str(), 1);
    setenv("ORBALINE_ASKED", (root_ / "asked.txt").c_str(), 1);
    env_ = WindowTestEnvironment(root_);
    // lame is started by name, so the real PATH is passed on, with /usr/bin as the fallback when
    // PATH is unset.
    env_.search_path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin";
  }
  void TearDown() override {
    // The window goes first, while the environment variables and the folder tree it was built on
    // still exist.
    window_.reset();
    for (const char* name : {"ORBALINE_ANSWERS", "ORBALINE_ASKED", "ORBALINE_AUDIO_SINK", "ORBALINE_ALSA_DEVICE"})
      unsetenv(name);
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    fs::remove_all(root_, ec);
  }

  MainWindow& Open() {
    auto startup = std::make_unique<Startup>(env_);
    CreationPlan plan = startup->FormCreate({}, false);
    window_ = std::make_unique<MainWindow>(std::move(startup), std::move(plan));
    window_->show();
    // The fields are found by accessible name, so the window must already exist; Origen and
    // Destino are the fixture's own folders.
    SetField("Origen", Origen());
    SetField("Destino", Destino());
    return *window_;
  }
  void SetField(const char* name, const std::string& text) {
    // Every line edit with that accessible name gets the text; if none matches, nothing changes
    // and nothing is reported.
    for (QLineEdit* edit : window_->findChildren<QLineEdit*>())
      if (edit->accessibleName() == name) edit->setText(QString::fromStdString(text));
  }
  // The match is on the exact text, '&' included, and the first hit wins; nullptr comes back when
  // none matches, which callers dereference directly.
  QAction* Action(const QString& text) {
    for (QAction* action : window_->findChildren<QAction*>())
      if (action->text() == text) return action;
    return nullptr;
  }
  std::string Origen() const { return (root_ / "origen").string(); }
  std::string Destino() const { return (root_ / "destino").string(); }

  void WriteWav(const fs::path& path, double seconds) {
    const std::vector<unsigned char> wav = audio::SineWav(seconds);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
  }
  // The MP3 is encoded by the real lame at 32 kbps from a temporary WAV, which is removed
  // afterwards. If lame fails to start, ASSERT_TRUE returns from this helper only, and the calling
  // test carries on.
  void WriteMp3(const fs::path& path, double seconds) {
    const fs::path wav = root_ / "tmp.wav";
    WriteWav(wav, seconds);
    platform::ProcessSpec spec;
    spec.argv = {"lame", "--quiet", "-b", "32", wav.string(), path.string()};
    platform::Process lame;
    std::string error;
    ASSERT_TRUE(lame.Start(spec, error)) << error;
    lame.Wait();
    fs::remove(wav);
  }
  std::string Asked() {
    std::ifstream in(root_ / "asked.txt", std::ios::binary);
    // The whole file is read as bytes; a missing file gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Answers the next modal dialog: checks it is the format question, picks
  // `tipo` and accepts.
  void AnswerFormatQuestion(int tipo) {
    // A zero-delay single shot runs on the next event-loop pass, which is inside the dialog's own
    // exec, so this must be called before the click or trigger that opens it. A failed ASSERT_NE
    // leaves only the lambda and does not close the dialog.
    QTimer::singleShot(0, [this, tipo] {
      auto* dialog = dynamic_cast<FormatoSonidoDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle().toStdString(), kTituloFormatos);
      EXPECT_THAT(a11y::UnnamedControls(dialog), IsEmpty());
      dialog->Tipos()->setCurrentIndex(tipo);
      ++questions_;
      dialog->accept();
    });
  }

  // Returns the first progress window among the main window's dialogs, or nullptr before any batch
  // has made one.
  VentanaProgresoModal* Progress() {
    for (QDialog* dialog : window_->findChildren<QDialog*>())
      if (auto* progress = dynamic_cast<VentanaProgresoModal*>(dialog)) return progress;
    return nullptr;
  }

  fs::path root_;
  StartupEnvironment env_;
  std::unique_ptr<MainWindow> window_;
  // Counts the format questions answered by AnswerFormatQuestion.
  int questions_ = 0;
};

TEST_F(SoundWindowTest, FourNamedCommandsUnderSonidoWithKeys) {
  Open();
  QMenu* sonido = nullptr;
  for (QAction* a : window_->menuBar()->actions())
    if (a->text() == "&Sonido") sonido = a->menu();
  ASSERT_NE(sonido, nullptr);
  std::vector<std::string> texts;
  std::set<QChar> mnemonics;
  for (QAction* a : sonido->actions()) {
    if (a->isSeparator()) continue;
    texts.push_back(a->text().toStdString());
    // Each item needs a '&', and the lowercased letter after it must be new in this menu; for
    // example "&Reducir" claims 'r' and "&Prueba" claims 'p'.
    const int amp = a->text().indexOf('&');
    ASSERT_GE(amp, 0) << a->text().toStdString();
    EXPECT_TRUE(mnemonics.insert(a->text().at(amp + 1).toLower()).second) << "mnemonic twice: " << a->text().toStdString();
  }
  for (const char* text : {"&Reducir tamaño MP3 en Origen", "&Prueba reducción MP3", "&WAV a MP3/MP3 a WAV",
                           "&Datos tiempo sonido"})
    EXPECT_THAT(texts, testing::Contains(std::string(text)));
  EXPECT_EQ(Action(QString::fromUtf8("&Datos tiempo sonido"))->shortcut(), QKeySequence("Ctrl+S"));
  // The menu is popped up so its items exist as shown widgets for the accessibility check.
  sonido->popup(window_->pos());
  EXPECT_THAT(a11y::UnnamedControls(sonido), IsEmpty());
  sonido->close();
}

TEST_F(SoundWindowTest, FormatQuestionListsTheFilesOfTheChosenType) {
  std::ofstream(root_ / "origen/a.wav") << "x";
  std::ofstream(root_ / "origen/b.MP3") << "x";
  FormatoSonidoDialog dialog(Origen());
  dialog.show();
  EXPECT_THAT(a11y::UnnamedControls(&dialog), IsEmpty());
  EXPECT_EQ(dialog.windowTitle().toStdString(), kTituloFormatos);
  // Exactly two types are offered. With index 0 the list holds a.wav; with index 1 it holds b.MP3,
  // so the upper-case extension still matches.
  ASSERT_EQ(dialog.Tipos()->count(), 2);
  EXPECT_EQ(dialog.Tipos()->itemText(0).toStdString(), kTipoWavAMp3);
  EXPECT_EQ(dialog.Tipos()->itemText(1).toStdString(), kTipoMp3AWav);
  auto* files = dialog.findChild<QListWidget*>();
  EXPECT_EQ(files->item(0)->text(), "a.wav");
  EXPECT_EQ(dialog.Formato(), FormatoSonido::kWavAMp3);
  dialog.Tipos()->setCurrentIndex(1);
  EXPECT_EQ(files->count(), 1);
  EXPECT_EQ(files->item(0)->text(), "b.MP3");
  EXPECT_EQ(dialog.Formato(), FormatoSonido::kMp3AWav);
}

// The list line and the menu open the same question; the batch shows the
// named progress window while lame runs, and the window keeps answering.
TEST_F(SoundWindowTest, ListLineAndMenuRunTheBatchBehindANamedProgressWindow) {
  WriteWav(root_ / "origen/uno.wav", 1.0);
  WriteWav(root_ / "origen/dos y tres.wav", 1.0);
  MainWindow& window = Open();

  std::vector<std::string> seen;
  QTimer watch;
  watch.setInterval(5);
  // Every 5 ms the visible progress window's "title | button" line is sampled, and only changes
  // are kept, so a two-file batch leaves "1 de 2" and then "2 de 2".
  QObject::connect(&watch, &QTimer::timeout, [&] {
    VentanaProgresoModal* progress = Progress();
    if (!progress || !progress->isVisible()) return;
    const std::string line = progress->windowTitle().toStdString() + " | " + progress->boton()->text().toStdString();
    if (seen.empty() || seen.back() != line) seen.push_back(line);
    EXPECT_THAT(a11y::UnnamedControls(progress), IsEmpty());
  });
  watch.start();

  auto* lista = window.findChild<QListWidget*>();
  const auto lines = lista->findItems(kLineaSonido, Qt::MatchExactly);
  ASSERT_EQ(lines.size(), 1);
  lista->setCurrentItem(lines.front());
  AnswerFormatQuestion(0);
  // Clicking the first push button found runs the selected list line; the format question is
  // answered by the timer set up just before.
  window.findChild<QPushButton*>()->click();
  EXPECT_EQ(questions_, 1);
  // An empty record shows the batch ran without recording any message box.
  EXPECT_EQ(Asked(), "");
  EXPECT_TRUE(fs::exists(root_ / "origen/uno.mp3"));
  EXPECT_TRUE(fs::exists(root_ / "origen/dos y tres.mp3"));
  const std::string title = kTituloUsandoLame;
  // IsSupersetOf is used because the polling may also catch other lines between or around the two
  // counts.
  EXPECT_THAT(seen, testing::IsSupersetOf({title + " | 1 de 2", title + " | 2 de 2"}));
  EXPECT_FALSE(Progress()->isVisible());

  // From the menu, the other way (the destination is the whole-program
  // scenario's).
  AnswerFormatQuestion(1);
  // The WAVs are removed first, so their reappearance can only come from the MP3 to WAV run.
  fs::remove(root_ / "origen/uno.wav");
  fs::remove(root_ / "origen/dos y tres.wav");
  Action("&WAV a MP3/MP3 a WAV")->trigger();
  EXPECT_EQ(questions_, 2);
  EXPECT_TRUE(fs::exists(root_ / "origen/uno.wav"));
  EXPECT_TRUE(fs::exists(root_ / "origen/dos y tres.wav"));
  watch.stop();
}

// The trial ends in the listening window on its three files, to listen to
// only ("&Salir", no "&Eliminar"); they go once it closes.
TEST_F(SoundWindowTest, TrialIsListenedToInConfirmeAndThenThrownAway) {
  WriteMp3(root_ / "origen/muestra.mp3", 6.0);  // 24 KB: big enough to be the sample
  Open();
  std::vector<std::string> lineas;
  std::string titulo;
  // Starts true, so the check below fails if Confirme never appears.
  bool eliminar = true;
  QTimer watch;
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* confirme = dynamic_cast<Confirme*>(QApplication::activeModalWidget());
    if (!confirme) return;
    // The timer is stopped at once, so the callback cannot run again while Confirme is closing.
    watch.stop();
    EXPECT_THAT(a11y::UnnamedControls(confirme), IsEmpty());
    for (int i = 0; i < confirme->Lista()->count(); ++i) lineas.push_back(confirme->Lista()->item(i)->text().toStdString());
    titulo = confirme->windowTitle().toStdString();
    eliminar = confirme->Eliminar()->isVisible();
    EXPECT_EQ(confirme->Cancelar()->text(), "&Salir");
    EXPECT_EQ(fs::path(confirme->Reglas().Lista().back()).filename(), "sin_red.mp3");
    confirme->Cancelar()->click();
  });
  watch.start();
  Action(QString::fromUtf8("&Prueba reducción MP3"))->trigger();
  EXPECT_EQ(lineas, (std::vector<std::string>{"0.mp3", "1.mp3", "2.mp3"}));
  EXPECT_EQ(titulo, kEscuchaTituloPrueba);
  EXPECT_FALSE(eliminar);
  // The trial's files are gone once Confirme has closed, leaving PrbRed empty.
  EXPECT_TRUE(fs::is_empty(root_ / "programa/Temp/PrbRed"));
  EXPECT_EQ(Asked(), "");
}

TEST_F(SoundWindowTest, ReadingTimeBoxForOriginAndDestination) {
  WriteMp3(root_ / "origen/capitulo.mp3", 2.0);
  WriteMp3(root_ / "destino/00000000.mp3", 1.0);
  WriteMp3(root_ / "destino/notas.mp3", 3.0);  // not numbered: not counted in the destination
  Open();
  Action("&Datos tiempo sonido")->trigger();
  // Origin counts its single 2 s file, and Destino only the 1 s numbered file, so "1 segundo" is
  // singular; the line break is recorded as the literal text \r\n.
  EXPECT_EQ(Asked(),
            "caja aceptar informacion\tORBALINE\t0 horas 0 minutos 2 segundos de sonido en Origen.\\r\\n"
            "0 horas 0 minutos 1 segundo de sonido en Destino.\taceptar\n");
}

}  // namespace
}  // namespace app
