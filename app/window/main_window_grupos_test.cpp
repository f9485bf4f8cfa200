// Book groups and the space report on the real main window: the scripted
// answerer, the cue log and volumes from a test mount table. The book's
// title and size come from a stand-in for the conversions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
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
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/a11y_check.h"
#include "app/dispatch/work.h"
#include "app/window/main_window.h"
#include "app/window/window_test_environment.h"
#include "daisy/test_folder.h"
#include "daisy/title.h"


namespace app {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The book in the origin: its title and how many bytes its copy takes.
struct LibroFalso : TrabajosPendientes {
  std::string titulo = "Libro \"uno\"";
  uint64_t bytes = 1;
  bool titulo_real = false;  // the title the book's NCC gives
  std::string TituloDeLibro(const std::string& origen) override {
    return titulo_real ? daisy::TituloDeObra(origen) : titulo;
  }
  uint64_t TamDeCopiaDaisy(const std::string&, const std::string&) override { return bytes; }
};

class GruposWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    test_app::EnsureApplication();
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // Each test gets its own folder under the test temp dir, named after the test and the process
    // id, so two tests or two runs at once never share files; for example a test named
    // EmptyListAndBadLines in process 4242 uses grupos_window_EmptyListAndBadLines_4242.
    root_ = fs::path(testing::TempDir()) / ("grupos_window_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    // Anything already at that path is cleared, so files from an earlier run cannot leak into this
    // test's group file, logs or origin.
    fs::remove_all(root_);
    for (const char* d : {"programa", "home", "lib", "origen", "LIBROS"}) fs::create_directories(root_ / d);
    // The origin starts with one file, so it is not empty: DeletingFromTheMenu sends this file to
    // the Trash, and DemosAndHtmlHelp removes it to get an empty origin.
    std::ofstream(root_ / "origen/ncc.html") << "<html/>";
    env_ = WindowTestEnvironment(root_);
    // The destination is a volume of its own.
    std::ofstream(root_ / "mountinfo") << "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                       << "30 20 8:17 / " << (root_ / "LIBROS").string() << " rw - vfat /dev/sdb1 rw\n";
    // No scripted answers by default; tests that need some rewrite this file before Open.
    std::ofstream(root_ / "answers") << "";
    // The names are kept in the fixture so TearDown unsets exactly the variables that were set
    // here.
    stand_ins_ = {{"ORBALINE_ALSA_DEVICE", "null"},
                  {"ORBALINE_AUDIO_SINK", "fakesink"},
                  {"ORBALINE_MOUNTINFO", (root_ / "mountinfo").string()},
                  {"ORBALINE_SYSFS", (root_ / "no-sysfs").string()},
                  {"ORBALINE_ANSWERS", (root_ / "answers").string()},
                  {"ORBALINE_ASKED", (root_ / "asked").string()},
                  {"ORBALINE_CUE_LOG", (root_ / "cues.log").string()}};
    // The third argument 1 overwrites any value already in the process environment, such as one
    // left by the previous test.
    for (const auto& [name, value] : stand_ins_) setenv(name.c_str(), value.c_str(), 1);
  }
  void TearDown() override {
    // The window is destroyed first, while its variables and the files under root_ still exist.
    window_.reset();
    for (const auto& [name, value] : stand_ins_) unsetenv(name.c_str());
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    fs::remove_all(root_, ec);
  }

  // A missing file yields an empty vector, because the stream fails and getline never runs; Cues()
  // and Asked() are therefore empty until the application first writes to them.
  std::vector<std::string> Lines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::vector<std::string> Cues() { return Lines(root_ / "cues.log"); }
  std::vector<std::string> Asked() { return Lines(root_ / "asked"); }
  // The group list is read from and written to the program folder; the tests write it directly to
  // set up groups.
  fs::path Grupos() const { return root_ / "programa/orbaline.lld"; }

  // The window takes ownership of the LibroFalso. libro_ keeps a raw pointer so tests can change
  // the title and size later; it stays valid only while window_ lives.
  MainWindow& Open() {
    auto startup = std::make_unique<Startup>(env_);
    CreationPlan plan = startup->FormCreate({}, false);
    auto libro = std::make_unique<LibroFalso>();
    libro_ = libro.get();
    window_ = std::make_unique<MainWindow>(std::move(startup), std::move(plan), std::move(libro));
    window_->show();
    // Key clicks are sent only after the window is on screen.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // The fields are found by accessible name, the same names a screen reader announces.
    for (QLineEdit* edit : window_->findChildren<QLineEdit*>()) {
      if (edit->accessibleName() == "Origen") origen_ = edit;
      if (edit->accessibleName() == "Destino") destino_ = edit;
    }
    // Both fields are filled so every command has a place to work on; the destination matches the
    // volume of its own in the test mount table.
    origen_->setText(QString::fromStdString((root_ / "origen").string()));
    destino_->setText(QString::fromStdString((root_ / "LIBROS").string()));
    return *window_;
  }

  // Matches the action's full text, & mnemonic included. A miss records a test failure and returns
  // nullptr.
  QAction* Command(const QString& text) {
    for (QAction* a : window_->findChildren<QAction*>())
      if (a->text() == text) return a;
    ADD_FAILURE() << text.toStdString();
    return nullptr;
  }

  // Opens the groups window; `drive` sees it and closes it.
  void WithGroups(const std::function<void(QDialog&)>& drive) {
    // driven makes drive run once, although the timer keeps firing while the dialog is open.
    bool driven = false;
    QTimer poll;
    poll.setInterval(20);
    // The groups window runs its own modal loop inside Key(), and the 20 ms timer fires within
    // that loop, so the dialog can be worked while Key() has not yet returned.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog || driven) return;
      driven = true;
      drive(*dialog);
      // A dialog that drive left open is rejected, so the modal loop ends and Key() returns.
      if (dialog->isVisible()) dialog->reject();
    });
    poll.start();
    // Key adds Ctrl, so this sends Ctrl+P, which opens the groups window.
    Key(Qt::Key_P);
    // Fails the test when no modal dialog appeared while the key was handled.
    EXPECT_TRUE(driven);
  }

  // Ctrl+`key` on the window, once it is active again (shortcuts need it).
  void Key(Qt::Key key, Qt::KeyboardModifiers more = Qt::NoModifier) {
    // After a modal dialog closes, the window may not be the active one, and its shortcuts fire
    // only when it is.
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), key, Qt::ControlModifier | more);
  }

  // Looks up the button by accessible name; returns nullptr when the dialog has none.
  static QPushButton* Button(QDialog& dialog, const QString& name) {
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
      if (b->accessibleName() == name) return b;
    return nullptr;
  }

  fs::path root_;
  StartupEnvironment env_;
  std::vector<std::pair<std::string, std::string>> stand_ins_;
  std::unique_ptr<MainWindow> window_;
  LibroFalso* libro_ = nullptr;
  QLineEdit* origen_ = nullptr;
  QLineEdit* destino_ = nullptr;
};

TEST_F(GruposWindowTest, RegistersOnceAndRefusesABookTooLarge) {
  Open();
  Key(Qt::Key_A);
  // The first Ctrl+A registers the book: one affirmative cue, and one line of the form
  // [title]=[...] in the group file.
  EXPECT_THAT(Cues(), ElementsAre(HasSubstr("affirmative")));
  ASSERT_THAT(Lines(Grupos()), ElementsAre(testing::StartsWith("[Libro \"uno\"]=[")));
  // The same title again is refused with a question, and no line is added.
  Key(Qt::Key_A);
  libro_->titulo = "Grande";
  // At 2^62 bytes the book is far larger than any free space, so the report gives its share of the
  // destination and the book is not registered.
  libro_->bytes = uint64_t{1} << 62;
  Key(Qt::Key_A);
  const std::vector<std::string> asked = Asked();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_THAT(asked[0], HasSubstr("El libro \"Libro \"uno\"\" ya ha sido registrado"));
  // The percentage may be a whole number or have decimals.
  EXPECT_THAT(asked[1], testing::MatchesRegex(".*\"Grande\" ocupa el [0-9]+(\\.[0-9]+)?% del Destino de copia.*"));
  EXPECT_EQ(Lines(Grupos()).size(), 1u);
  // Neither refusal adds a cue: the only cue is the affirmative one from the first registration.
  EXPECT_EQ(Cues().size(), 1u);
}

TEST_F(GruposWindowTest, AcceptingTheRecommendedGroupHoldsTheDestination) {
  Open();  // the start removes a group file left behind
  // Three books, one per CRLF line; each listed pair adds up two percentages, for example A 60 + C
  // 30 = 90 and B 30 + C 30 = 60.
  std::ofstream(Grupos()) << "[A]=[60]\r\n[B]=[30]\r\n[C]=[30]\r\n";
  WithGroups([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "[ORBALINE] - Grupos de Libros");
    EXPECT_THAT(a11y::UnnamedControls(&dialog), IsEmpty());
    auto* texto = dialog.findChild<QPlainTextEdit*>();
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(texto->toPlainText(), "B + C = 60%\n(Recomendado) A + C = 90%\nA + B = 90%");
    // Accepting a group fixes the destination: the field turns read-only and its browse command is
    // disabled.
    Button(dialog, "Aceptar Grupo recomendado")->click();
  });
  EXPECT_TRUE(destino_->isReadOnly());
  EXPECT_FALSE(Command("Buscar &Destino...")->isEnabled());
  EXPECT_THAT(Cues(), ElementsAre(HasSubstr("affirmative")));

  // Cancelling the window clears the group and frees the destination.
  WithGroups([&](QDialog& dialog) { Button(dialog, "Cancelar")->click(); });
  // After Cancelar, the destination can be edited and browsed again.
  EXPECT_FALSE(destino_->isReadOnly());
  EXPECT_TRUE(Command("Buscar &Destino...")->isEnabled());
}

// With a group chosen, a book outside it is refused by the conversion.
TEST_F(GruposWindowTest, ABookOutsideTheChosenGroupIsNotCopied) {
  // The test is skipped when the corpus book is absent; a real DAISY book is copied so that its
  // NCC title can be read.
  DAISY_CORPUS_OR_SKIP(libro, "es-amis-bienvenida");
  fs::copy(libro, root_ / "bienvenida", fs::copy_options::recursive);
  Open();
  // The chosen group holds only other titles, so the copied book is outside it.
  std::ofstream(Grupos()) << "[Otro libro]=[40]\r\n[Tercero]=[30]\r\n";
  WithGroups([&](QDialog& dialog) { Button(dialog, "Aceptar Grupo recomendado")->click(); });
  // From here on the window sees the book's real title, the same title the conversion checks
  // against the group.
  libro_->titulo_real = true;
  origen_->setText(QString::fromStdString((root_ / "bienvenida").string()));
  window_->findChild<QListWidget*>()->setCurrentRow(0);
  // Selects the first row of the window's first list, then presses the window's first push button
  // to start the conversion.
  window_->findChild<QPushButton*>()->click();
  const std::string titulo = daisy::TituloDeObra((root_ / "bienvenida").string());
  ASSERT_FALSE(Asked().empty());
  // The asked log holds a line break as the two characters backslash and n, which the "\\n" in the
  // expected text matches.
  EXPECT_THAT(Asked().back(), HasSubstr("El libro \"" + titulo + "\" no forma parte del Grupo que ha decidido copiar\\n"
                                        "(\"Otro libro\" + \"Tercero\")"));
  // The refused book leaves no folder in the destination.
  EXPECT_FALSE(fs::exists(root_ / "LIBROS" / titulo));
}

TEST_F(GruposWindowTest, EmptyListAndBadLines) {
  Open();
  WithGroups([&](QDialog& dialog) {
    // With no group file, the text says no group has been registered and the accept button is
    // disabled.
    EXPECT_EQ(dialog.findChild<QPlainTextEdit*>()->toPlainText(), "(No se ha registrado ningún Grupo de Libros)");
    EXPECT_FALSE(Button(dialog, "Aceptar Grupo recomendado")->isEnabled());
  });
  // A percentage that is not a number makes the list invalid.
  std::ofstream(Grupos()) << "[A]=[60]\r\n[B]=[abc]\r\n";
  bool abierta = false;
  // abierta becomes true only if a modal widget is active when the half-second timer fires.
  QTimer::singleShot(500, [&] { abierta = QApplication::activeModalWidget() != nullptr; });
  Key(Qt::Key_P);
  EXPECT_FALSE(abierta);
  EXPECT_THAT(Asked(), ElementsAre(HasSubstr("Datos porcentaje no válidos en lista libros Daisy (abc)")));
}

TEST_F(GruposWindowTest, SpaceReportNamesTheMountPoints) {
  Open();
  // 3 × 1048576 bytes, so the report speaks of 3 megabytes.
  libro_->bytes = 3 * 1048576;
  // Ctrl+T asks for the space report.
  Key(Qt::Key_T);
  const std::vector<std::string> asked = Asked();
  ASSERT_EQ(asked.size(), 1u);
  // The destination is named by its own mount point from the test table; the origin lies under the
  // temp folder, and only the "/" entry covers it.
  EXPECT_THAT(asked[0], HasSubstr("bytes libres en unidad Destino (" + (root_ / "LIBROS").string() + ")\\n" +
                                  "3 megabytes de espacio ocupado por datos MP3 de ORBALINE en unidad Origen (/)\\n" +
                                  "\"Libro \"uno\"\" ocupa el "));
  EXPECT_THAT(asked[0], HasSubstr("% del espacio libre en Destino."));
}

// "Eliminar archivos" from the window: an empty destination only sounds;
// the origin goes to the Trash after the file services' question; a
// cancelled subfolder list opens no listening window and deletes nothing.
TEST_F(GruposWindowTest, DeletingFromTheMenu) {
  // The Trash lives under XDG_DATA_HOME, so pointing it into root_ lets the test find trashed
  // files in datos/Trash/files.
  setenv("XDG_DATA_HOME", (root_ / "datos").c_str(), 1);
  // With SubcarpetaEnDestino=1, deleting MP3 files first asks which destination subfolder to use.
  std::ofstream(env_.settings_path) << "[Detalles de copia]\nSubcarpetaEnDestino=1\n";
  std::ofstream(root_ / "answers") << "si\ncancelar\n";  // the file services' question, the subfolder list
  Open();
  // Ctrl+Shift+D on an empty destination only sounds the negative cue and asks nothing.
  Key(Qt::Key_D, Qt::ShiftModifier);
  EXPECT_THAT(Cues(), ElementsAre(HasSubstr("negative")));
  EXPECT_THAT(Asked(), IsEmpty());

  // Ctrl+Shift+O deletes the origin; the scripted "si" answers the file services, and ncc.html
  // moves to the Trash.
  Key(Qt::Key_O, Qt::ShiftModifier);
  EXPECT_FALSE(fs::exists(root_ / "origen/ncc.html"));
  EXPECT_TRUE(fs::exists(root_ / "datos/Trash/files/ncc.html"));

  fs::create_directories(root_ / "LIBROS/Uno");
  fs::create_directories(root_ / "LIBROS/Dos");
  std::ofstream(root_ / "LIBROS/Uno/000.mp3") << "x";
  std::ofstream(root_ / "LIBROS/Dos/000.mp3") << "x";
  std::ofstream(root_ / "origen/ncc.html") << "<html/>";
  // The scripted "cancelar" dismisses the subfolder list, so both MP3 files stay.
  Command("&MP3 de ORBALINE en Destino...")->trigger();
  EXPECT_THAT(Asked().back(), HasSubstr("Subcarpetas de Destino"));
  EXPECT_TRUE(fs::exists(root_ / "LIBROS/Uno/000.mp3"));
  EXPECT_TRUE(fs::exists(root_ / "LIBROS/Dos/000.mp3"));
  // Unset so later tests use the default Trash location.
  unsetenv("XDG_DATA_HOME");
}

// "MP3 de ORBALINE en Destino...": the subfolder chosen from the list, the
// listening window on its saved line (the 3rd of 5), and "&Eliminar"
// deleting up to it and forgetting the listening position.
TEST_F(GruposWindowTest, DeletingTheMp3FilesHeard) {
  setenv("XDG_DATA_HOME", (root_ / "datos").c_str(), 1);
  // The saved listening position is file index 2 at position 0.
  std::ofstream(env_.settings_path) << "[Detalles de copia]\nSubcarpetaEnDestino=1\n"
                                    << "[Varios]\nNumUltRepSon=2\nPosUltRepSon=0\n";
  // The answer picks the subfolder "Libro" from the list.
  std::ofstream(root_ / "answers") << "aceptar Libro\n";
  fs::create_directories(root_ / "LIBROS/Libro");
  fs::create_directories(root_ / "LIBROS/Otro");
  // Files 0000.mp3 to 0004.mp3, so file i has index i.
  for (int i = 0; i < 5; ++i) std::ofstream(root_ / ("LIBROS/Libro/000" + std::to_string(i) + ".mp3")) << "ID3";
  std::ofstream(root_ / "LIBROS/Otro/0000.mp3") << "ID3";
  Open();
  // The listening window comes after the folder walks, which keep the
  // event loop running: it is looked for at every tick, never waited on.
  bool escuchado = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* v = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QPushButton* eliminar = v ? Button(*v, "Eliminar") : nullptr;
    // The button may exist before it is shown, so the click waits until it is visible and happens
    // once.
    if (escuchado || !eliminar || !eliminar->isVisible()) return;
    escuchado = true;
    eliminar->click();
  });
  poll.start();
  Command("&MP3 de ORBALINE en Destino...")->trigger();
  // trigger() returns only after the listening window has closed.
  poll.stop();
  unsetenv("XDG_DATA_HOME");
  ASSERT_TRUE(escuchado);
  EXPECT_THAT(Asked().front(), HasSubstr("Subcarpetas de Destino"));
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(fs::exists(root_ / ("LIBROS/Libro/000" + std::to_string(i) + ".mp3")), i > 2) << i;
  // The other subfolder is not touched.
  EXPECT_TRUE(fs::exists(root_ / "LIBROS/Otro/0000.mp3"));
  std::ifstream ini(env_.settings_path);
  const std::string texto((std::istreambuf_iterator<char>(ini)), {});
  // Both keys at -1 mean no listening position is remembered.
  EXPECT_THAT(texto, HasSubstr("NumUltRepSon=-1"));
  EXPECT_THAT(texto, HasSubstr("PosUltRepSon=-1"));
}

// A demo lands in an emptied origin; the HTML help goes to xdg-open, and a
// missing file or a failing xdg-open sounds the negative cue.
TEST_F(GruposWindowTest, DemosAndHtmlHelp) {
  // The "Texto Braille" demo is this folder's file.
  fs::create_directories(root_ / "programa/demos/bra");
  std::ofstream(root_ / "programa/demos/bra/braille.txt") << "{hola";
  fs::create_directories(root_ / "bin");
  const fs::path xdg = root_ / "bin/xdg-open";
  // The script appends its first argument to xdg.log and exits with XDG_STATUS, or 0 when unset.
  std::ofstream(xdg) << "#!/bin/sh\necho \"$1\" >> '" << (root_ / "xdg.log").string() << "'\nexit ${XDG_STATUS:-0}\n";
  // owner_all includes execute, so the shell can run the script.
  fs::permissions(xdg, fs::perms::owner_all);
  const std::string path = std::getenv("PATH");
  // Put first in PATH, so this xdg-open is the one found.
  setenv("PATH", ((root_ / "bin").string() + ":" + path).c_str(), 1);
  Open();
  // The origin is emptied so the demo may be placed in it.
  fs::remove(root_ / "origen/ncc.html");
  Command("Texto Braille")->trigger();
  EXPECT_TRUE(fs::exists(root_ / "origen/braille.txt"));
  Command("Texto Braille")->trigger();  // no longer empty
  EXPECT_THAT(Asked(), ElementsAre(HasSubstr("Carpeta Origen no está vacía.")));
  // There is no Daisy demo folder under programa/demos, so this sounds negative.
  Command("Libro Daisy")->trigger();  // no such sample here
  EXPECT_THAT(Cues(), ElementsAre(HasSubstr("affirmative"), HasSubstr("negative")));

  QAction* hlp = Command("Ayuda (HLP)");
  // Without the help file xdg-open is not run, which is why the log ends with only two lines.
  hlp->trigger();  // no help file
  fs::create_directories(root_ / "programa/ayuda");
  std::ofstream(root_ / "programa/ayuda/orbaline.html") << "<html></html>";
  hlp->trigger();
  setenv("XDG_STATUS", "3", 1);
  // A nonzero exit still leaves a line in the log, and sounds the negative cue.
  hlp->trigger();
  unsetenv("XDG_STATUS");
  setenv("PATH", path.c_str(), 1);
  EXPECT_THAT(Lines(root_ / "xdg.log"), ElementsAre((root_ / "programa/ayuda/orbaline.html").string(),
                                                    (root_ / "programa/ayuda/orbaline.html").string()));
  // Affirmative for the braille demo, negative for the missing Daisy demo, the missing help file
  // and the failing xdg-open; the help opened with status 0 adds no cue.
  EXPECT_THAT(Cues(), ElementsAre(HasSubstr("affirmative"), HasSubstr("negative"), HasSubstr("negative"),
                                  HasSubstr("negative")));
}

}  // namespace
}  // namespace app
