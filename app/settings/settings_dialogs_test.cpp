#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <filesystem>

#include <set>
#include <string>
#include <vector>

#include "app/dialogs/a11y_check.h"
#include "app/settings/config_dialog.h"
#include "app/settings/sounds_dialog.h"
#include "app/core/test_folder.h"
#include "audio/cues.h"
#include "platform/ini_file.h"

// Fontconfig keeps its caches to the end of the process (Qt loads it for
// the offscreen platform); the leak checker is told it is not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace app {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const char* KindName(audio::CueKind kind) {
  return kind == audio::CueKind::kPreview ? "preview" : "other";
}

// A test double of the cue interface that records each call as the cue log
// would. The real cue service is tested on its own; these tests only check
// which cues the dialogs ask for.
class RecordingCues : public audio::Cues {
 public:
  void Tone(audio::CueKind kind, int wave_form, double hz) override {
    log.push_back(std::string(KindName(kind)) + " tone " +
                  std::to_string(static_cast<int>(hz)) + " " + std::to_string(wave_form) + " " +
                  std::to_string(volume_));
  }
  void File(audio::CueKind kind, const std::string& path) override {
    log.push_back(std::string(KindName(kind)) + " file " + path);
  }
  void Beep(audio::CueKind kind) override {
    log.push_back(std::string(KindName(kind)) + " beep");
  }
  int Volume() const override { return volume_; }
  void SetVolume(int volume) override { volume_ = volume; }
  void Affirmative() override { log.push_back("Affirmative"); }
  void Negative() override { log.push_back("Negative"); }
  void EndOfCopy() override { log.push_back("EndOfCopy"); }

  std::vector<std::string> log;

 private:
  int volume_ = 4;
};

class SettingsDialogsTest : public testing::Test {
 protected:
  void SetUp() override { test_app::EnsureApplication(); }

  static void Show(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }

  // A control by its explicit accessible name. (Qt on Linux speaks a combo
  // box by its current line and points to its label by a relation, so the
  // in-process tree does not show the name given to it.)
  static QWidget* Named(QDialog& dialog, const QString& name) {
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
      if (w->accessibleName() == name) return w;
    }
    return nullptr;
  }

  // The controls Tab reaches from the dialog's first focus, once round.
  static std::set<QWidget*> TabRound() {
    std::set<QWidget*> reached;
    for (int i = 0; i < 100; ++i) {
      QWidget* focus = QApplication::focusWidget();
      if (focus == nullptr || !reached.insert(focus).second) break;
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    return reached;
  }

  template <typename T>
  static void ExpectAllReachable(QDialog& dialog) {
    std::set<QWidget*> reached = TabRound();
    for (T* control : dialog.findChildren<T*>()) {
      EXPECT_TRUE(reached.count(control)) << control->accessibleName().toStdString();
    }
  }

  TestFolder folder_;
  RecordingCues cues_;
};

TEST_F(SettingsDialogsTest, ConfigurationByKeysWritesTheFile) {
  Ajustes ajustes;
  const std::string ini = folder_.File("orbaline.ini");
  ConfigDialog dialog(ajustes, ini, cues_);
  Show(dialog);
  EXPECT_THAT(a11y::UnnamedControls(&dialog), IsEmpty());
  for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
    EXPECT_FALSE(combo->accessibleName().isEmpty());
    EXPECT_FALSE(combo->accessibleName().contains('&'));
  }
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    ASSERT_NE(label->buddy(), nullptr) << label->text().toStdString();
    EXPECT_EQ(label->buddy()->accessibleName(), QString(label->text()).remove('&'));
  }
  ExpectAllReachable<QComboBox>(dialog);
  ExpectAllReachable<QCheckBox>(dialog);

  // The fragment size one line down, "Menú 4.x" checked by its mnemonic, then Enter.
  QWidget* sizes = Named(dialog, "Tamaño MP3 Texto a Voz");
  ASSERT_NE(sizes, nullptr);
  QTest::keyClick(&dialog, Qt::Key_T, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), sizes);
  QTest::keyClick(sizes, Qt::Key_Down);
  auto* menu = qobject_cast<QCheckBox*>(Named(dialog, "Menú 4.x"));
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(&dialog, Qt::Key_4, Qt::AltModifier);  // a mnemonic clicks after a short delay
  for (int i = 0; i < 100 && !menu->isChecked(); ++i) QTest::qWait(10);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(ajustes.Fragmentos, 21 * 1024);
  EXPECT_TRUE(ajustes.MenuPrincipal);
  platform::IniFile file(ini);
  EXPECT_EQ(file.ReadInteger(kDetallesDeCopia, "Fragmentos", 0), 21);
  EXPECT_TRUE(file.ReadBool(kVarios, "MenuPrincipal", false));
  EXPECT_EQ(file.ReadSection(kVarios).size() + file.ReadSection(kDetallesDeCopia).size(), 19u);
  EXPECT_THAT(cues_.log, IsEmpty());
}

TEST_F(SettingsDialogsTest, ConfigurationCancelWritesNothingAndAFailedWriteSoundsNegative) {
  Ajustes ajustes;
  {
    ConfigDialog dialog(ajustes, folder_.File("orbaline.ini"), cues_);
    Show(dialog);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.File("orbaline.ini")));
  EXPECT_EQ(ajustes.MostrarOrigen, 1);

  // A folder where the settings file should be: the write fails audibly.
  std::filesystem::create_directories(folder_.File("bloqueado.ini"));
  ConfigDialog dialog(ajustes, folder_.File("bloqueado.ini"), cues_);
  Show(dialog);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_THAT(cues_.log, ElementsAre("Negative"));
}

TEST_F(SettingsDialogsTest, SoundsFailedWriteSoundsNegative) {
  std::filesystem::create_directories(folder_.File("bloqueado.ini"));
  Ajustes ajustes;
  SoundsDialog dialog(ajustes, folder_.File("bloqueado.ini"), folder_.Path() + "accesori/sonidos/", cues_);
  Show(dialog);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_THAT(cues_.log, ElementsAre("Negative"));
  EXPECT_TRUE(std::filesystem::is_directory(folder_.File("bloqueado.ini")));
}

TEST_F(SettingsDialogsTest, SoundsPreviewWhileMovingAndKeepUntouchedLists) {
  folder_.Write("accesori/sonidos/campana.wav", "RIFF");
  folder_.Write("accesori/sonidos/gong.wav", "RIFF");
  const std::string sounds = folder_.Path() + "accesori/sonidos/";
  const std::string ini = folder_.Write("orbaline.ini", "[Varios]\nfSonDefNeg=1000\n");
  Ajustes ajustes;
  ajustes.fSonDefNeg = 1000;
  SoundsDialog dialog(ajustes, ini, sounds, cues_);
  Show(dialog);
  EXPECT_THAT(a11y::UnnamedControls(&dialog), IsEmpty());
  ExpectAllReachable<QListWidget>(dialog);
  EXPECT_THAT(cues_.log, IsEmpty());  // showing the lines plays nothing

  QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(&dialog, Qt::Key_V, Qt::AltModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  QTest::keyClick(&dialog, Qt::Key_T, Qt::AltModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_THAT(cues_.log, ElementsAre("preview file " + sounds + "gong.wav",
                                     "preview tone 880 1 3", "preview tone 932 1 3"));
  EXPECT_EQ(cues_.Volume(), 4);  // the service's volume is back

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(folder_.Read("orbaline.ini"),
            "[Varios]\nfSonDefNeg=1000\nSonAfirm=\nSonNeg=gong.wav\nSonFinCopia=\nSonDef=1\n"
            "fSonDefAfirm=932\nVolSonDef=3\n");
}

}  // namespace
}  // namespace app
