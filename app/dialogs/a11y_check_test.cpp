/*
 * Checks the accessibility helpers against small windows each test builds. UnnamedControls lists
 * the showing controls that have no spoken name. FindControl finds a control by its spoken name,
 * SpokenName gives one control's name, and NamedControls lists the named controls as "role: name".
 * Each test adds widgets to a layout, shows the window and only then asks, because only controls
 * on show are judged. The fixture makes sure a Qt application exists before any widget is made.
 */
#include "app/dialogs/a11y_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class A11yCheckTest : public testing::Test {
 protected:
  void SetUp() override { test_app::EnsureApplication(); }
};

TEST_F(A11yCheckTest, ListsShowingControlsWithoutAName) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* button = new QPushButton("&Aceptar");  // named by its text
  auto* field = new QLineEdit;                 // no name at all
  field->setObjectName("campo");
  auto* spin = new QSpinBox;
  spin->setAccessibleName("Velocidad");
  auto* hidden = new QCheckBox;  // unnamed but not showing
  auto* blank = new QListWidget;
  blank->setAccessibleName("   ");  // blank counts as no name
  for (QWidget* w : std::initializer_list<QWidget*>{button, field, spin, hidden, blank})
    layout->addWidget(w);
  window.show();
  // Hidden after the window is shown, so it is left out of the report even though it has no name.
  hidden->hide();

  const std::vector<std::string> unnamed = a11y::UnnamedControls(&window);
  // Printing the list on failure shows which controls were reported; the test expects them in the
  // order they were added to the layout.
  ASSERT_EQ(unnamed.size(), 2u) << testing::PrintToString(unnamed);
  EXPECT_THAT(unnamed[0], HasSubstr("text field QLineEdit 'campo'"));
  EXPECT_THAT(unnamed[1], HasSubstr("list QListWidget"));

  // The button's text is "&Aceptar", so the mnemonic marker is not part of the spoken name it is
  // found by.
  EXPECT_EQ(a11y::FindControl(&window, "Aceptar"), button);
  EXPECT_EQ(a11y::FindControl(&window, "Velocidad"), spin);
  EXPECT_EQ(a11y::FindControl(&window, "Nada"), nullptr);
}

TEST_F(A11yCheckTest, BuddyLabelNamesAFieldAndEverythingNamedPasses) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* label = new QLabel("&Nombre:");
  auto* field = new QLineEdit;
  label->setBuddy(field);
  layout->addWidget(label);
  layout->addWidget(field);
  window.show();

  EXPECT_THAT(a11y::UnnamedControls(&window), IsEmpty());
  EXPECT_EQ(a11y::SpokenName(field), "Nombre:");
  EXPECT_THAT(a11y::NamedControls(&window), ElementsAre("text field: Nombre:"));
}

// Scroll bars are named by the application as they show (the program does the
// same at start); a progress bar has no such name and is reported.
TEST_F(A11yCheckTest, ScrollBarsAreNamedAndAnUnnamedProgressBarIsReported) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  // Two hundred repeats on one unwrapped line and two hundred line breaks overflow the fixed 120
  // by 80 box both ways, so both scroll bars show.
  auto* memo = new QPlainTextEdit(QString("linea muy larga ").repeated(200).append(QString("\n").repeated(200)));
  memo->setAccessibleName("Texto");
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setFixedSize(120, 80);
  auto* progress = new QProgressBar;
  layout->addWidget(memo);
  layout->addWidget(progress);
  window.show();

  const std::vector<std::string> named = a11y::NamedControls(&window);
  EXPECT_THAT(named, testing::Contains(HasSubstr("Desplazamiento vertical")));
  EXPECT_THAT(named, testing::Contains(HasSubstr("Desplazamiento horizontal")));
  const std::vector<std::string> unnamed = a11y::UnnamedControls(&window);
  ASSERT_EQ(unnamed.size(), 1u) << testing::PrintToString(unnamed);
  EXPECT_THAT(unnamed[0], HasSubstr("progress bar QProgressBar"));
}

}  // namespace
