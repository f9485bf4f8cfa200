/*
 * Drives the Qt dialogs under a QApplication that each test ensures first: button names as screen
 * readers see them, keyboard answers to modal boxes, the input dialog through the Dialogs
 * interface, and the factory's choice between Qt and scripted dialogs by environment variables.
 * Key presses are queued with a zero-delay timer before the blocking call, so they run inside the
 * dialog's own event loop once the box is up.
 */
#include "app/dialogs/qt_dialogs.h"

#include "app/dialogs/a11y_check.h"
#include "app/dialogs/dialogs_factory.h"
#include "app/dialogs/scripted_dialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace app {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class QtDialogsTest : public testing::Test {
 protected:
  void SetUp() override { test_app::EnsureApplication(); }
};

TEST_F(QtDialogsTest, BoxesHaveSpanishNamedButtons) {
  struct Case {
    Buttons buttons;
    std::vector<std::string> names;
  };
  for (const Case& c : {Case{Buttons::kOk, {"button: Aceptar"}},
                        Case{Buttons::kOkCancel, {"button: Aceptar", "button: Cancelar"}},
                        Case{Buttons::kYesNo, {"button: Sí", "button: No"}},
                        Case{Buttons::kYesNoCancel, {"button: Sí", "button: No", "button: Cancelar"}}}) {
    // An empty caption to test the "ORBALINE" title, and a text with "&" and a line break to test
    // that it shows as plain text.
    auto box = MakeMessageBox({"", "Texto & más\nlíneas", c.buttons, Icon::kWarning, Answer::kNo},
                              nullptr);
    box->show();
    EXPECT_EQ(box->windowTitle(), "ORBALINE");
    EXPECT_EQ(box->text(), "Texto & más\nlíneas");
    EXPECT_THAT(a11y::UnnamedControls(box.get()), IsEmpty());
    std::vector<std::string> buttons;
    for (const std::string& control : a11y::NamedControls(box.get())) {
      if (control.starts_with("button: ")) buttons.push_back(control);
    }
    EXPECT_THAT(buttons, testing::UnorderedElementsAreArray(c.names));
  }
}

// Presses `key` in the box once it is up.
void PressInBox(Qt::Key key) {
  // Must be queued before the blocking Ask call; the timer fires inside exec(), when the box is
  // the active modal widget.
  QTimer::singleShot(0, [key] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    QTest::keyClick(modal, key);
  });
}

TEST_F(QtDialogsTest, EnterPressesTheDefaultEscapeCancels) {
  QtDialogs dialogs;
  const Question yes_no_cancel{"Salir", "¿Guardar?", Buttons::kYesNoCancel, Icon::kQuestion,
                               Answer::kNo};
  PressInBox(Qt::Key_Return);
  // Return presses the default button, here "No".
  EXPECT_EQ(dialogs.Ask(yes_no_cancel), Answer::kNo);
  PressInBox(Qt::Key_Escape);
  EXPECT_EQ(dialogs.Ask(yes_no_cancel), Answer::kCancel);
  // Without "Cancelar", Escape gives the default.
  PressInBox(Qt::Key_Escape);
  EXPECT_EQ(dialogs.Ask({"ORBALINE", "¿Seguro?", Buttons::kYesNo, Icon::kQuestion, Answer::kYes}),
            Answer::kYes);
  PressInBox(Qt::Key_Escape);
  EXPECT_EQ(dialogs.Ask({"ORBALINE", "Hecho", Buttons::kOk, Icon::kInformation, Answer::kOk}),
            Answer::kOk);
}

TEST_F(QtDialogsTest, InputDialogThroughTheInterface) {
  QtDialogs dialogs;
  std::string value = "[3 0 \"uno|dos\"]";
  QTimer::singleShot(0, [] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    QTest::keyClick(modal->focusWidget(), Qt::Key_Down);
    QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
  });
  EXPECT_EQ(dialogs.DialogoEntrada("Lista", "Elija", value), kEntradaAceptada);
  EXPECT_EQ(value, "dos");
}

// The environment picks the scripted answerer, which appends its transcript.
TEST_F(QtDialogsTest, FactoryFollowsTheEnvironment) {
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                       ("orb_dialogs_factory_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string answers = (folder / "answers").string();
  const std::string asked = (folder / "asked").string();
  // The CR LF line end and the existing "anterior" line are checked below: the first answer still
  // reads as "no" and "anterior" stays the first transcript line.
  std::ofstream(answers) << "no\r\naceptar Muy baja\n";
  std::ofstream(asked) << "anterior\n";

  unsetenv("ORBALINE_ANSWERS");
  // Without ORBALINE_ANSWERS the factory gives Qt dialogs.
  EXPECT_NE(dynamic_cast<QtDialogs*>(MakeDialogs().get()), nullptr);

  setenv("ORBALINE_ANSWERS", answers.c_str(), 1);
  setenv("ORBALINE_ASKED", asked.c_str(), 1);
  std::unique_ptr<Dialogs> dialogs = MakeDialogs();
  ASSERT_NE(dynamic_cast<ScriptedDialogs*>(dialogs.get()), nullptr);
  EXPECT_EQ(dialogs->Ask({"ORBALINE", "¿Salir\nya?", Buttons::kYesNo, Icon::kQuestion,
                          Answer::kYes}),
            Answer::kNo);
  std::string value = "[3 0 \"Normal|Baja|Muy baja\"]";
  EXPECT_EQ(dialogs->DialogoEntrada("Voz", "Tono", value), kEntradaAceptada);
  EXPECT_EQ(value, "Muy baja");
  dialogs->Inform("Fin");  // answers ran out: the default

  std::ifstream in(asked);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The question's line break is written as \n, fields are tab-separated, and the accepted input
  // dialog records the given value and "aceptar" with the chosen line.
  EXPECT_THAT(lines, ElementsAre("anterior", "caja si-no pregunta\tORBALINE\t¿Salir\\nya?\tno",
                                 "entrada\tVoz\tTono\t[3 0 \"Normal|Baja|Muy baja\"]\taceptar Muy baja",
                                 "caja aceptar informacion\tORBALINE\tFin\taceptar"));

  // An answers file that cannot be read: scripted all the same, defaults.
  setenv("ORBALINE_ANSWERS", (folder / "missing").c_str(), 1);
  unsetenv("ORBALINE_ASKED");
  std::unique_ptr<Dialogs> empty = MakeDialogs();
  // The asked default kCancel is one of the box's buttons, so with no answers it is the answer.
  EXPECT_EQ(empty->Ask({"ORBALINE", "x", Buttons::kOkCancel, Icon::kNone, Answer::kCancel}),
            Answer::kCancel);
  unsetenv("ORBALINE_ANSWERS");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace app
