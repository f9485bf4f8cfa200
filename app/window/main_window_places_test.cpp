// The origin and destination commands on the real main window: keys and
// menu commands, the file dialogs driven as a reader would, the scripted
// answerer and the cue log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/a11y_check.h"
#include "app/places/buscador.h"
#include "app/window/main_window.h"
#include "app/window/window_test_environment.h"

// A LeakSanitizer hook: leaks reported inside libfontconfig are not counted.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace app {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// An MP3 frame header and control bytes: binary by content.
const std::string kMp3 = std::string("\xff\xfb\x90\x64\x01\x02\x03\x04", 8) + std::string(800, '\x05');

class PlacesWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    test_app::EnsureApplication();
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(testing::TempDir()) / ("places_window_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(root_);
    for (const char* d : {"programa", "home", "lib"}) fs::create_directories(root_ / d);
    env_ = WindowTestEnvironment(root_);
    // Only the root volume; FolderFinder and StickFilesByKey append volumes of their own.
    std::ofstream(root_ / "mountinfo") << "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n";
    std::ofstream(root_ / "answers") << "";
    stand_ins_ = {{"ORBALINE_ALSA_DEVICE", "null"},
                  {"ORBALINE_AUDIO_SINK", "fakesink"},
                  {"ORBALINE_MOUNTINFO", (root_ / "mountinfo").string()},
                  {"ORBALINE_SYSFS", (root_ / "no-sysfs").string()},
                  {"ORBALINE_ANSWERS", (root_ / "answers").string()},
                  {"ORBALINE_ASKED", (root_ / "asked").string()},
                  {"ORBALINE_CUE_LOG", (root_ / "cues.log").string()}};
    for (const auto& [name, value] : stand_ins_) setenv(name.c_str(), value.c_str(), 1);
  }
  void TearDown() override {
    window_.reset();
    for (const auto& [name, value] : stand_ins_) unsetenv(name.c_str());
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Replaces the whole settings file with text, written as given.
  void Settings(const std::string& text) { std::ofstream(env_.settings_path, std::ios::binary) << text; }
  // Replaces the scripted answers; each line answers one question, in the order asked.
  void Answers(const std::string& lines) { std::ofstream(root_ / "answers") << lines; }
  // The whole file as bytes; a missing file gives an empty string.
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Lines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::vector<std::string> Cues() { return Lines(root_ / "cues.log"); }
  std::vector<std::string> Asked() { return Lines(root_ / "asked"); }
  // After this, Cues() counts only cues sounded later.
  void ForgetCues() { fs::remove(root_ / "cues.log"); }

  MainWindow& Open() {
    auto startup = std::make_unique<Startup>(env_);
    CreationPlan plan = startup->FormCreate({}, false);
    window_ = std::make_unique<MainWindow>(std::move(startup), std::move(plan));
    window_->show();
    // Tests send keys straight to the window, so it must be active and not merely visible.
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    for (QLineEdit* edit : window_->findChildren<QLineEdit*>()) {
      if (edit->accessibleName() == "Origen") origen_ = edit;
      if (edit->accessibleName() == "Destino") destino_ = edit;
    }
    // The window's first push button, which the tests treat as the main button.
    boton_ = window_->findChild<QPushButton*>();
    return *window_;
  }

  QAction* Command(const QString& text) {
    for (QAction* a : window_->findChildren<QAction*>())
      if (a->text() == text) return a;
    ADD_FAILURE() << text.toStdString();
    return nullptr;
  }

  // Runs `command`; once its file dialog is up, `drive` works it (and must
  // close it).
  void WithDialog(QAction* command, const std::function<void(QFileDialog&)>& drive) {
    bool driven = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // Only a QFileDialog counts; a modal widget of any other kind is ignored.
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog || driven) return;
      driven = true;
      drive(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    poll.start();
    command->trigger();
    EXPECT_TRUE(driven);
  }

  // Chooses `path` in the dialog as a reader would: its name typed, Enter.
  static void Choose(QFileDialog& dialog, const std::string& path) {
    // "fileNameEdit" is the name field of Qt's own widget-based file dialog; when there is none,
    // the ASSERT ends the helper.
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(path));
    // Return accepts the typed path the same way a reader's Enter would.
    QTest::keyClick(name, Qt::Key_Return);
  }

  QString Origen() const { return origen_->text(); }

  fs::path root_;
  StartupEnvironment env_;
  std::vector<std::pair<std::string, std::string>> stand_ins_;
  std::unique_ptr<MainWindow> window_;
  QLineEdit* origen_ = nullptr;
  QLineEdit* destino_ = nullptr;
  QPushButton* boton_ = nullptr;
};

TEST_F(PlacesWindowTest, AskedModeCancelChangesNothing) {
  Answers("cancelar\n");  // read when the window is made
  Open();
  const QString before = Origen();
  // The default mode asks first; the scripted cancel ends the command with no change and no cue.
  Command("Buscar &Origen...")->trigger();
  EXPECT_EQ(Origen(), before);
  EXPECT_THAT(Cues(), IsEmpty());
  ASSERT_EQ(Asked().size(), 1u);
  EXPECT_THAT(Asked()[0], HasSubstr("¿Ver sólo carpetas en exploración?"));
}

// Archives become the origin; any other file gives its folder. The dialog
// is titled and filtered as the reader expects, and each choice sounds.
TEST_F(PlacesWindowTest, FileDialogChoices) {
  // Mode 2 opens the file dialog without the question.
  Settings("[Detalles de copia]\nModoBuscarOrigen=2\n");
  const fs::path libros = root_ / "mis libros";
  fs::create_directories(libros);
  std::ofstream(libros / "Quijote.zip", std::ios::binary) << "PK\x03\x04" << std::string(300, '\0');
  std::ofstream(libros / "cap1.txt") << "Capítulo uno.\r\n";
  std::ofstream(libros / "01.mp3", std::ios::binary) << kMp3;
  Open();
  destino_->setText(QString::fromStdString((root_ / "destino").string()));

  const struct {
    const char* file;
    fs::path origin;
  } cases[] = {{"Quijote.zip", libros / "Quijote.zip"}, {"cap1.txt", libros}, {"01.mp3", libros}};
  for (const auto& c : cases) {
    // Cleared each round, so every result comes from the dialog.
    origen_->clear();
    WithDialog(Command("Buscar &Origen..."), [&](QFileDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "[Buscar origen] - ORBALINE");
      EXPECT_THAT(dialog.nameFilters(), ElementsAre("Cualquier archivo (*)"));
      Choose(dialog, (libros / c.file).string());
    });
    EXPECT_EQ(Origen().toStdString(), c.origin.string()) << c.file;
  }
  // Each choice sounds (choosing a book-like file sounded already).
  EXPECT_GE(Cues().size(), 3u);
  // The destination was filled beforehand, so focus went to the button.
  EXPECT_EQ(window_->focusWidget(), boton_);  // the destination was filled
}

// Entering a folder sounds when its first file is book-like.
TEST_F(PlacesWindowTest, EnteringFoldersSoundsForBooks) {
  const fs::path corpus = fs::path(ORB_SHARED_DIR) / "corpus/daisy/es-amis-bienvenida";
  // The test is skipped when the shared corpus is not installed.
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "corpus absent: " << corpus;
  // OrigenDesdeOrigen=1 opens the dialog at the origin field's folder, here "libros".
  Settings("[Detalles de copia]\nModoBuscarOrigen=2\nOrigenDesdeOrigen=1\n");
  const fs::path con_mp3 = root_ / "libros/con mp3";
  const fs::path sin_mp3 = root_ / "libros/sin mp3";
  fs::create_directories(root_ / "libros/vacía");
  fs::copy(corpus, con_mp3, fs::copy_options::recursive);
  fs::copy(corpus, sin_mp3, fs::copy_options::recursive);
  // The copy without the MP3 differs from the other copy only in that file.
  fs::remove(sin_mp3 / "1_AMIS.mp3");
  Open();
  origen_->setText(QString::fromStdString((root_ / "libros").string()));

  for (const auto& [folder, cues] : std::vector<std::pair<std::string, size_t>>{
           {"con mp3", 0}, {"sin mp3", 1}, {"vacía", 0}}) {
    ForgetCues();
    WithDialog(Command("Buscar &Origen..."), [&](QFileDialog& dialog) {
      auto* view = dialog.findChild<QListView*>("listView");
      auto* model = qobject_cast<QFileSystemModel*>(view->model());
      ASSERT_NE(model, nullptr);
      const QModelIndex index = model->index(QString::fromStdString((root_ / "libros" / folder).string()));
      ASSERT_TRUE(index.isValid());
      // Emitting activated enters the folder the same way Enter or a double click in the list
      // does.
      emit view->activated(index);
      EXPECT_EQ(dialog.directory().absolutePath().toStdString(), (root_ / "libros" / folder).string());
      // Rejected at once, so the only cue can come from entering the folder.
      dialog.reject();
    });
    EXPECT_EQ(Cues().size(), cues) << folder;
  }
}

TEST_F(PlacesWindowTest, DefaultPairs) {
  Open();
  const fs::path docs = root_ / "home/Documents/Mis libros para ORBALINE";
  const QString origen = "/algo", destino = "/otro";
  origen_->setText(origen);
  destino_->setText(destino);
  // Without the Daisy origin folder the Daisy pair is unavailable.
  fs::remove_all(docs / "Libros Daisy (Origen)");
  // Ctrl+1 then only sounds negative and leaves both fields as they were.
  QTest::keyClick(window_.get(), Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(Origen(), origen);
  EXPECT_EQ(destino_->text(), destino);
  ASSERT_EQ(Cues().size(), 1u);
  EXPECT_THAT(Cues()[0], HasSubstr("negative"));

  // Made editable to show that Ctrl+2 locks it again.
  origen_->setReadOnly(false);
  QTest::keyClick(window_.get(), Qt::Key_2, Qt::ControlModifier);
  EXPECT_EQ(Origen().toStdString(), (docs / "Libros en texto (Origen)").string());
  // The text pair has an empty destination, stored as an empty DestinoFijo.
  EXPECT_EQ(destino_->text(), "");
  EXPECT_TRUE(origen_->isReadOnly());
  EXPECT_TRUE(destino_->isReadOnly());
  const std::string ini = Read(env_.settings_path);
  EXPECT_THAT(ini, HasSubstr("OrigenFijo=" + (docs / "Libros en texto (Origen)").string()));
  EXPECT_THAT(ini, HasSubstr("DestinoFijo=\n"));

  origen_->setText("/fijo/origen");
  destino_->setText("/fijo/destino");
  // Ctrl+G saves the fields exactly as they read.
  QTest::keyClick(window_.get(), Qt::Key_G, Qt::ControlModifier);
  EXPECT_THAT(Read(env_.settings_path), HasSubstr("OrigenFijo=/fijo/origen"));
  EXPECT_THAT(Read(env_.settings_path), HasSubstr("DestinoFijo=/fijo/destino"));
  // "&Eliminar" stores the pair empty.
  Command("&Eliminar")->trigger();
  EXPECT_THAT(Read(env_.settings_path), HasSubstr("OrigenFijo=\n"));
  EXPECT_THAT(Read(env_.settings_path), HasSubstr("DestinoFijo=\n"));
}

// Typing into a read-only field asks first; Yes makes it editable for good.
// Typed texts are normalised at each key.
TEST_F(PlacesWindowTest, ReadOnlyQuestionAndNormalisation) {
  // Non-zero Mostrar keys open both fields read-only.
  Settings("[Varios]\nMostrarOrigen=1\nMostrarDestino=1\n");
  // One "si" for each of the two questions, in order.
  Answers("si\nsi\n");
  Open();
  ASSERT_TRUE(origen_->isReadOnly());
  origen_->setText(QString::fromStdString(root_.string()));
  origen_->setFocus();
  // The key is taken by the question; the answer Yes unlocks the field and is saved.
  QTest::keyClick(origen_, Qt::Key_A);
  EXPECT_FALSE(origen_->isReadOnly());
  EXPECT_THAT(Asked().at(0), HasSubstr("¿Necesita escribir en el Cuadro de Edición Origen?"));
  EXPECT_THAT(Read(env_.settings_path), HasSubstr("MostrarOrigen=0"));

  // Delete asks too, and empties the field.
  ASSERT_TRUE(destino_->isReadOnly());
  destino_->setText("/algo");
  destino_->setFocus();
  QTest::keyClick(destino_, Qt::Key_Delete);
  EXPECT_FALSE(destino_->isReadOnly());
  EXPECT_EQ(destino_->text(), "");
  EXPECT_THAT(Asked().at(1), HasSubstr("¿Necesita escribir en el Cuadro de Edición Destino?"));
  EXPECT_THAT(Read(env_.settings_path), HasSubstr("MostrarDestino=0"));

  // Backslashes turn into slashes as they are typed.
  QTest::keyClicks(destino_, "\\tmp\\libros");
  EXPECT_EQ(destino_->text(), "/tmp/libros");
  destino_->clear();
  // A lone "e" becomes the destination's default folder.
  QTest::keyClicks(destino_, "e");
  EXPECT_EQ(destino_->text().toStdString(),
            (root_ / "home/Documents/Mis libros para ORBALINE/Libros en audio (Destino)").string());
}

// Leaving the destination makes a typed folder; a path under a plain file
// sounds negative and keeps the reader in the field.
TEST_F(PlacesWindowTest, LeavingTheDestination) {
  // Both fields open editable.
  Settings("[Varios]\nMostrarOrigen=0\nMostrarDestino=0\n");
  Open();
  origen_->setText(QString::fromStdString(root_.string()));
  const fs::path nueva = root_ / "nueva carpeta/ñu";
  destino_->setFocus();
  destino_->setText(QString::fromStdString(nueva.string()));
  // Moving the focus to the button with an ordinary focus reason triggers the leaving check, which
  // creates the typed folder silently.
  boton_->setFocus();
  EXPECT_TRUE(fs::is_directory(nueva));
  EXPECT_THAT(Cues(), IsEmpty());

  std::ofstream(root_ / "archivo.txt") << "x";
  destino_->setFocus();
  // A folder cannot be made under a plain file.
  destino_->setText(QString::fromStdString((root_ / "archivo.txt/sub").string()));
  boton_->setFocus();
  // The wait lets the zero-delay refocus run.
  QTest::qWait(20);
  EXPECT_EQ(window_->focusWidget(), destino_);
  ASSERT_EQ(Cues().size(), 1u);
  EXPECT_THAT(Cues()[0], HasSubstr("negative"));
}

// Shift+Enter looks for a name on a volume chosen by its mount point; Enter
// walks to the list, Shift+Enter there takes a folder.
TEST_F(PlacesWindowTest, FolderFinder) {
  const fs::path vol = root_ / "mi volumen";
  // The last part of each path is created as a file, so "libros" is a folder in a and a file in
  // the other two; the finder lists the folders holding a match, regardless of case: a, b/c and
  // b/largo nombre de carpeta/d.
  for (const char* f : {"a/libros/cap1.txt", "b/c/Libros", "b/largo nombre de carpeta/d/libros"}) {
    fs::create_directories((vol / f).parent_path());
    std::ofstream(vol / f) << "x";
  }
  // A second volume whose mount point is written with mountinfo's octal escape for the space.
  std::ofstream(root_ / "mountinfo", std::ios::app) << "30 20 8:17 / " << root_.string() << "/mi\\040volumen rw - ext4 /dev/sdb1 rw\n";
  Settings("[Varios]\nMostrarOrigen=0\n");
  Open();
  // The first list found, replaced by the one named "Carpetas encontradas" when there is one.
  auto* lista = window_->findChild<QListWidget*>(QString(), Qt::FindChildrenRecursively);
  for (QListWidget* l : window_->findChildren<QListWidget*>())
    if (l->accessibleName() == "Carpetas encontradas") lista = l;

  fs::create_directories(root_ / "destino");
  destino_->setText(QString::fromStdString((root_ / "destino").string()));
  origen_->setFocus();
  // The volume's mount point, a colon, then the name to find.
  origen_->setText(QString::fromStdString(vol.string() + ":libros"));
  QTest::keyClick(origen_, Qt::Key_Return, Qt::ShiftModifier);
  ASSERT_EQ(lista->count(), 3);
  EXPECT_EQ(Origen().toStdString(), (vol / "a").string());
  // Long paths are shown shortened with "/.../".
  EXPECT_EQ(lista->item(2)->text().toStdString(), AcortarRuta((vol / "b/largo nombre de carpeta/d").string()));
  EXPECT_THAT(lista->item(2)->text().toStdString(), HasSubstr("/.../"));
  // One affirmative cue for a successful search.
  ASSERT_EQ(Cues().size(), 1u);

  // Plain Enter swaps the field for the list.
  QTest::keyClick(origen_, Qt::Key_Return);
  EXPECT_TRUE(lista->isVisible());
  EXPECT_FALSE(origen_->isVisible());
  QTest::keyClick(lista, Qt::Key_Down);
  // Down moved to the second row, so Shift+Enter takes b/c.
  QTest::keyClick(lista, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_TRUE(origen_->isVisible());
  EXPECT_EQ(Origen().toStdString(), (vol / "b/c").string());

  // The remembered volume is searched again; nothing found says so.
  ForgetCues();
  origen_->setText("no-existe");
  // Searched on the remembered volume: nothing found only informs, with no cue.
  QTest::keyClick(origen_, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_THAT(Asked().back(), HasSubstr("No he podido encontrar [no-existe] en unidad [" + vol.string() + "]"));
  EXPECT_THAT(Cues(), IsEmpty());
  // Neither text is a search; two cues follow, and the second one is negative.
  for (const char* text : {"/home/libros", "   **"}) {
    origen_->setText(text);
    QTest::keyClick(origen_, Qt::Key_Return, Qt::ShiftModifier);
  }
  ASSERT_EQ(Cues().size(), 2u);
  EXPECT_THAT(Cues()[1], HasSubstr("negative"));
}

// The commands' keys work from the fields as from anywhere in the window;
// Ctrl+D belongs to the instant DAISY reading field while it has the focus.
TEST_F(PlacesWindowTest, KeysFromEachField) {
  // Mode 2 lets Ctrl+O open the dialog with no question, and both fields are editable.
  Settings("[Detalles de copia]\nModoBuscarOrigen=2\n[Varios]\nMostrarOrigen=0\nMostrarDestino=0\n");
  Open();
  QWidget* daisy = nullptr;
  for (QWidget* w : window_->findChildren<QWidget*>())
    if (w->accessibleName() == "DAISY instantáneo") daisy = w;
  ASSERT_NE(daisy, nullptr);
  origen_->setText(QString::fromStdString(root_.string()));
  destino_->setText(QString::fromStdString(root_.string()));

  const struct {
    QWidget* focus;
    Qt::Key key;
    const char* title;  // of the dialog the key opens; "" for none
  } cases[] = {
      {origen_, Qt::Key_O, "[Buscar origen] - ORBALINE"},
      {destino_, Qt::Key_O, "[Buscar origen] - ORBALINE"},
      {origen_, Qt::Key_D, "[Carpeta de destino] - ORBALINE"},
      {destino_, Qt::Key_D, "[Carpeta de destino] - ORBALINE"},
      {boton_, Qt::Key_D, "[Carpeta de destino] - ORBALINE"},
      {daisy, Qt::Key_D, ""},
  };
  for (const auto& c : cases) {
    window_->activateWindow();  // back from the last dialog
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    c.focus->setFocus();
    QString seen;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // Any file dialog is closed as soon as it appears, and its title is kept for the check.
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        seen = dialog->windowTitle();
        dialog->reject();
      }
    });
    poll.start();
    QTest::keyClick(c.focus, c.key, Qt::ControlModifier);
    EXPECT_EQ(seen.toStdString(), c.title) << c.focus->accessibleName().toStdString() << " Ctrl+" << char(c.key);
    // Cues are not checked for the DAISY field.
    if (c.focus != daisy) {
      EXPECT_THAT(Cues(), IsEmpty());  // every dialog was cancelled
    }
  }
}

// Ctrl+R from the origin field: the stick's texts reach the origin (".orb"
// for a name without extension), the progress tone starts at 170 Hz and
// the button's caption comes back.
TEST_F(PlacesWindowTest, StickFilesByKey) {
  const fs::path stick = root_ / "mi lápiz";
  fs::create_directories(stick);
  std::ofstream(stick / "leeme") << "Léeme primero.\r\n";
  std::ofstream(stick / "cap1.txt") << "Capítulo uno.\r\n";
  std::ofstream(stick / "01.mp3", std::ios::binary) << kMp3;
  std::ofstream(stick / ".oculto") << "no\r\n";
  std::ofstream(root_ / "mountinfo", std::ios::app)
      << "30 20 8:17 / " << root_.string() << "/mi\\040l\xc3\xa1piz rw - vfat /dev/sdb1 rw\n";
  for (const char* d : {"origen", "destino"}) fs::create_directories(root_ / d);
  Settings("[Varios]\nMostrarOrigen=0\nMostrarDestino=0\n");
  // "si" answers the copy question.
  Answers("si\n");
  Open();
  origen_->setText(QString::fromStdString((root_ / "origen").string()));
  destino_->setText(QString::fromStdString((root_ / "destino").string()));
  origen_->setFocus();
  QTest::keyClick(origen_, Qt::Key_R, Qt::ControlModifier);

  EXPECT_THAT(Asked(), ElementsAre(HasSubstr("¿Copiar archivos de unidad " + stick.string() + "?")));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(root_ / "origen")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // Only the two text files arrive: the MP3 and the hidden file are left out, and the name without
  // an extension gets ".orb".
  EXPECT_THAT(names, ElementsAre("cap1.txt", "leeme.orb"));
  // The content is copied unchanged, CRLF included.
  EXPECT_EQ(Read(root_ / "origen/leeme.orb"), "Léeme primero.\r\n");
  ASSERT_FALSE(Cues().empty());
  EXPECT_THAT(Cues()[0], HasSubstr("progress tone 170.00"));
  // The main button's caption is back once the copy ends.
  EXPECT_EQ(boton_->text(), "C&onvertir");
}

// Every control of the window and of both dialogs has a Spanish name.
TEST_F(PlacesWindowTest, WindowAndDialogsAreNamed) {
  Settings("[Detalles de copia]\nModoBuscarOrigen=2\n");
  Open();
  // UnnamedControls returns the controls that have no accessible name.
  EXPECT_THAT(a11y::UnnamedControls(window_.get()), IsEmpty());
  WithDialog(Command("Buscar &Origen..."), [&](QFileDialog& dialog) {
    EXPECT_THAT(a11y::UnnamedControls(&dialog), IsEmpty());
  });
  WithDialog(Command("Buscar &Destino..."), [&](QFileDialog& dialog) {
    // The destination dialog picks folders only.
    EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
    EXPECT_THAT(a11y::UnnamedControls(&dialog), IsEmpty());
  });
}

}  // namespace
}  // namespace app
