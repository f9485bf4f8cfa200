/*
 * Runs the progress window with the real cue service. The sound goes to ALSA's null device and
 * each cue is logged as a line in a file named for this test process. It checks three things: the
 * tone played on creation and the button's place, font and spoken name; that Escape, close() and
 * every way of pressing the button leave the window open; and that a timer job shown with exec()
 * can update the button and end it with Finish.
 */
#include "app/dialogs/btn_right_dlg.h"

#include "app/core/dialogs.h"
#include "app/dialogs/a11y_check.h"
#include "audio/cue_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace app {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The real cue service on ALSA's null device, logging to a file of the test.
class BtnRightDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    test_app::EnsureApplication();
    // The process id in the name keeps test runs that share the temporary directory from writing
    // to one log.
    log_ = std::filesystem::path(testing::TempDir()) /
           ("orb_btn_right_cues_" + std::to_string(getpid()));
    // Removed first so CueLog() sees only the cues of this test.
    std::filesystem::remove(log_);
    setenv("ORBALINE_CUE_LOG", log_.c_str(), 1);
    setenv("ORBALINE_ALSA_DEVICE", "null", 1);
  }
  void TearDown() override {
    unsetenv("ORBALINE_CUE_LOG");
    unsetenv("ORBALINE_ALSA_DEVICE");
    std::filesystem::remove(log_);
  }
  std::vector<std::string> CueLog() const {
    std::ifstream in(log_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  audio::CueService cues_{audio::CueSettings{}};
  std::filesystem::path log_;
};

TEST_F(BtnRightDlgTest, CreationPlaysTheToneAndNamesTheButton) {
  cues_.SetVolume(3);
  BtnRightDlg dialog(cues_, 7);
  // The line holds the kind, the 880 Hz frequency, the wave form 7 passed to the constructor and
  // the volume 3 set above.
  EXPECT_THAT(CueLog(), ElementsAre("progress tone 880.00 7 3"));

  dialog.show();
  EXPECT_EQ(dialog.size(), QSize(180, 90));
  EXPECT_EQ(dialog.Button()->geometry(), QRect(52, 32, 75, 25));
  EXPECT_TRUE(dialog.Button()->font().bold());
  EXPECT_THAT(a11y::UnnamedControls(&dialog), IsEmpty());
  EXPECT_EQ(a11y::SpokenName(dialog.Button()), "Cancelar");

  dialog.SetCaption("ORBALINE - [Usando LAME]");
  dialog.SetProgressText("");
  EXPECT_EQ(dialog.windowTitle(), "ORBALINE - [Usando LAME]");
  EXPECT_EQ(dialog.Button()->text(), "");
  EXPECT_EQ(a11y::SpokenName(dialog.Button()), "Cancelar");
  dialog.SetProgressText("3 de 12");
  EXPECT_EQ(a11y::SpokenName(dialog.Button()), "3 de 12");
}

TEST_F(BtnRightDlgTest, OnlyTheJobClosesIt) {
  BtnRightDlg dialog(cues_, 1);
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
  // close() answers false because closeEvent ignores the event.
  EXPECT_FALSE(dialog.close());
  EXPECT_TRUE(dialog.isVisible());
  QTest::keyClick(dialog.Button(), Qt::Key_Space);
  QTest::keyClick(dialog.Button(), Qt::Key_Return);
  QTest::mouseClick(dialog.Button(), Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());

  dialog.Finish();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), static_cast<int>(Answer::kCancel));
}

// A timer-driven job shows it modally, ticks into the button and closes it.
TEST_F(BtnRightDlgTest, ModalJobWithTicks) {
  BtnRightDlg dialog(cues_, 1);
  dialog.SetCaption("ORBALINE - [Descomprimiendo]");
  dialog.SetProgressText("");
  std::vector<std::string> names;
  int item = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    // The first tick tries Escape, which reject() ignores, so the ticks keep coming.
    if (item == 0) QTest::keyClick(&dialog, Qt::Key_Escape);  // the reader tries to leave
    // Ticks 1 to 3 write "1 de 3" to "3 de 3". The fourth tick stops the timer and calls Finish,
    // which ends exec().
    if (++item > 3) {
      tick.stop();
      dialog.Finish();
      return;
    }
    dialog.SetProgressText(std::to_string(item) + " de 3");
    names.push_back(a11y::SpokenName(dialog.Button()).toStdString());
  });
  tick.start(1);
  EXPECT_EQ(dialog.exec(), static_cast<int>(Answer::kCancel));
  EXPECT_THAT(names, ElementsAre("1 de 3", "2 de 3", "3 de 3"));
}

}  // namespace
}  // namespace app
