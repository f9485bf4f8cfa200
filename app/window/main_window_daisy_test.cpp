/*
 * Tests of the main window's DAISY commands, each run in a fresh temporary root whose folders and
 * environment variables send audio to null sinks, log every cue to cues.log and point mount and
 * sysfs lookups at files the test writes. Every test builds the window through Open() after SetUp,
 * acts through keys or actions, then judges the outcome from the files the window leaves behind:
 * the cue log, the settings file, the history file and copied books.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/a11y_check.h"
#include "app/window/main_window.h"
#include "app/window/window_test_environment.h"
#include "platform/ini_file.h"

// LeakSanitizer reads this hook for its suppressions; leaks reported inside libfontconfig are
// ignored so font setup does not fail the run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace app {
namespace {

namespace fs = std::filesystem;
using testing::IsEmpty;

// The reading test needs these sample books and skips itself when the folder is absent.
const fs::path kCorpus = fs::path(ORB_SHARED_DIR) / "corpus/daisy";

// A missing file gives an empty vector, because the stream fails and the loop never runs; a test
// with no cue sounded sees size 0.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class MainWindowDaisyTest : public testing::Test {
 protected:
  void SetUp() override {
    test_app::EnsureApplication();
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // The test name and process id keep runs apart, e.g.
    // window_daisy_CtrlNTogglesKeepingTheMp3Names_4242.
    root_ = fs::path(testing::TempDir()) / ("window_daisy_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    // Leftovers from an earlier run with the same name are cleared before the folders are made.
    fs::remove_all(root_);
    for (const char* folder : {"programa", "home", "lib", "sys"}) fs::create_directories(root_ / folder);
    setenv("ORBALINE_ALSA_DEVICE", "null", 1);
    setenv("ORBALINE_AUDIO_SINK", "fakesink sync=true", 1);
    // The tests read this log to learn which cues sounded and in what order.
    setenv("ORBALINE_CUE_LOG", (root_ / "cues.log").c_str(), 1);
    // Volume detection sees only what a test writes here; the CD test appends an iso9660 line
    // later.
    setenv("ORBALINE_MOUNTINFO", (root_ / "mountinfo").c_str(), 1);
    setenv("ORBALINE_SYSFS", (root_ / "sys").c_str(), 1);
    env_ = WindowTestEnvironment(root_);
  }
  void TearDown() override {
    // The window goes first, while the root it writes into still exists.
    window_.reset();
    for (const char* name : {"ORBALINE_CUE_LOG", "ORBALINE_MOUNTINFO", "ORBALINE_SYSFS"}) unsetenv(name);
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing in teardown.
    fs::remove_all(root_, ec);
  }

  MainWindow& Open() {
    auto startup = std::make_unique<Startup>(env_);
    CreationPlan plan = startup->FormCreate({}, false);
    window_ = std::make_unique<MainWindow>(std::move(startup), std::move(plan));
    window_->show();
    return *window_;
  }

  // First line edit with that accessible name, or nullptr when none matches.
  QLineEdit* Field(const char* name) {
    for (QLineEdit* edit : window_->findChildren<QLineEdit*>())
      if (edit->accessibleName() == name) return edit;
    return nullptr;
  }

  fs::path root_;
  StartupEnvironment env_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowDaisyTest, TheDaisyMenuAndTheReadingFieldAreNamedAndReachable) {
  MainWindow& window = Open();
  // An empty result means every control carries an accessible name.
  EXPECT_THAT(a11y::UnnamedControls(&window), IsEmpty());
  auto* memo = qobject_cast<QPlainTextEdit*>(a11y::FindControl(&window, "DAISY instantáneo"));
  ASSERT_NE(memo, nullptr);
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_TRUE(memo->toPlainText().startsWith("Biblioteca DAISY para ORBALINE:"));

  QMenu* daisy = nullptr;
  for (QAction* a : window.menuBar()->actions())
    if (a->menu() && a->menu()->accessibleName() == "Daisy") daisy = a->menu();
  ASSERT_NE(daisy, nullptr);
  ASSERT_FALSE(daisy->actions().isEmpty());
  QAction* copiar = daisy->actions().front();
  EXPECT_EQ(copiar->text(), "&Copiar CD Daisy en Origen");
  EXPECT_EQ(copiar->shortcut(), QKeySequence("Ctrl+3"));
}

// Ctrl+N checks and unchecks the keep-names mode, each with its cue; an
// origin that takes files gets no box.
TEST_F(MainWindowDaisyTest, CtrlNTogglesKeepingTheMp3Names) {
  fs::create_directories(root_ / "origen");
  // An origin holding a WAV the test can write to keeps the keep-names mode from showing its
  // notice, so only the two cues are logged.
  std::ofstream(root_ / "origen/a.wav") << "RIFF";
  MainWindow& window = Open();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  Field("Origen")->setText(QString::fromStdString((root_ / "origen").string()));
  QAction* conservar = nullptr;
  for (QAction* a : window.findChildren<QAction*>())
    if (a->text() == "Conservar &nombre de MP3") conservar = a;
  ASSERT_NE(conservar, nullptr);
  EXPECT_EQ(conservar->shortcut(), QKeySequence("Ctrl+N"));

  // Two presses check then uncheck; rfind(prefix, 0) == 0 tests that each log line starts with the
  // expected cue.
  QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(conservar->isChecked());
  QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
  EXPECT_FALSE(conservar->isChecked());
  const std::vector<std::string> cues = Lines(root_ / "cues.log");
  ASSERT_EQ(cues.size(), 2u);
  EXPECT_EQ(cues[0].rfind("affirmative", 0), 0u) << cues[0];
  EXPECT_EQ(cues[1].rfind("negative", 0), 0u) << cues[1];
}

// Ctrl+3 with a CD (an iso9660 entry over a folder holding a book) copies
// it into the origin the field names; without a CD the negative cue sounds.
TEST_F(MainWindowDaisyTest, CtrlThreeCopiesTheCdBookIntoTheOrigin) {
  fs::create_directories(root_ / "cd");
  for (const char* name : {"ncc.html", "cap01.smil", "cap01.mp3"}) std::ofstream(root_ / "cd" / name) << name;
  fs::create_directories(root_ / "origen");
  // Only an ext4 root is mounted, so the first Ctrl+3 finds no CD, copies nothing and sounds the
  // negative cue.
  std::ofstream(root_ / "mountinfo") << "22 1 254:2 / / rw - ext4 /dev/nvme0n1p2 rw\n";
  MainWindow& window = Open();
  window.activateWindow();  // shortcuts reach the active window only
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  Field("Origen")->setText(QString::fromStdString((root_ / "origen").string()));

  QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier);
  EXPECT_TRUE(fs::is_empty(root_ / "origen"));
  ASSERT_EQ(Lines(root_ / "cues.log").size(), 1u);
  EXPECT_EQ(Lines(root_ / "cues.log")[0].rfind("negative ", 0), 0u);

  // The new iso9660 entry makes root_/cd a mounted CD; the second press copies it and adds no cue,
  // so the log stays at one line.
  std::ofstream(root_ / "mountinfo", std::ios::app)
      << "40 22 11:0 / " << (root_ / "cd").string() << " ro - iso9660 /dev/sr0 ro\n";
  QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier);
  EXPECT_TRUE(fs::exists(root_ / "origen/ncc.html"));
  EXPECT_TRUE(fs::exists(root_ / "origen/cap01.mp3"));
  EXPECT_EQ(Lines(root_ / "cues.log").size(), 1u);
}

// The focus comes back to the reading field from the settings; its first
// command key opens the library's book and plays it; closing the window
// keeps the book and the focus for the next start.
TEST_F(MainWindowDaisyTest, TheFirstKeyInTheReadingFieldOpensTheBookAndShutdownRemembersIt) {
  if (!fs::exists(kCorpus)) GTEST_SKIP() << "no corpus at " << kCorpus;
  const fs::path library = root_ / "home/Documents/Mis libros para ORBALINE/Leer en formato DAISY";
  fs::create_directories(library);
  for (const char* book : {"en-daisy-brochure", "es-amis-bienvenida"}) {
    fs::copy(kCorpus / book, library / book, fs::copy_options::recursive);
    // Write permission is added so the reader can build its info_di index inside the copied book.
    fs::permissions(library / book, fs::perms::owner_all, fs::perm_options::add);
  }
  // Instant reading starts with the focus on the field, and UltLibDaisy=1 selects the book
  // expected to open, es-amis-bienvenida; the other book never gets an info_di folder.
  std::ofstream(env_.settings_path) << "[Varios]\nIniciarEnDaisyInstantaneo=1\nUltLibDaisy=1\n";

  MainWindow& window = Open();
  auto* memo = qobject_cast<QPlainTextEdit*>(a11y::FindControl(&window, "DAISY instantáneo"));
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(window.focusWidget(), memo);

  // Space as the first key opens the book; its ncc.sod index holds six lines.
  QTest::keyClick(memo, Qt::Key_Space);
  const fs::path info = library / "es-amis-bienvenida/info_di";
  EXPECT_EQ(Lines(info / "ncc.sod").size(), 6u);
  EXPECT_FALSE(fs::exists(library / "en-daisy-brochure/info_di"));
  QTimer* state_timer = nullptr;
  // The direct child timer with a 500 ms interval is taken as the playback state timer; being
  // active means the book plays.
  for (QTimer* t : window.findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
    if (t->interval() == 500) state_timer = t;
  ASSERT_NE(state_timer, nullptr);
  EXPECT_TRUE(state_timer->isActive());
  // Opening the book records one section in the history file.
  EXPECT_EQ(platform::IniFile(env_.history_path).ReadSections().size(), 1u);

  // Closing writes the settings back, keeping both keys at 1 for the next start.
  window.close();
  const platform::IniFile settings(env_.settings_path);
  EXPECT_EQ(settings.ReadInteger("Varios", "UltLibDaisy", -1), 1);
  EXPECT_EQ(settings.ReadInteger("Varios", "IniciarEnDaisyInstantaneo", -1), 1);
}

// The clip-exact export's item starts as the settings say and keeps each
// change there at once, with its cue.
TEST_F(MainWindowDaisyTest, TheClipItemFollowsAndKeepsCortarClipsDaisy) {
  // The settings start with clip mode on, so the item must start checked.
  std::ofstream(env_.settings_path) << "[Detalles de copia]\nCortarClipsDaisy=1\n";
  MainWindow& window = Open();
  QAction* cortar = nullptr;
  for (QAction* a : window.findChildren<QAction*>())
    if (a->text() == "Cortar pistas por &clips y encabezamientos") cortar = a;
  ASSERT_NE(cortar, nullptr);
  EXPECT_TRUE(cortar->isChecked());
  // trigger() toggles the item and runs its handler, which writes "0" at once and ends with the
  // negative cue.
  cortar->trigger();
  EXPECT_FALSE(cortar->isChecked());
  EXPECT_EQ(platform::IniFile(env_.settings_path).ReadString("Detalles de copia", "CortarClipsDaisy", ""), "0");
  const std::vector<std::string> cues = Lines(root_ / "cues.log");
  ASSERT_FALSE(cues.empty());
  EXPECT_EQ(cues.back().rfind("negative", 0), 0u) << cues.back();
}

}  // namespace
}  // namespace app
