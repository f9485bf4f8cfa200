/*
 * Drives the input dialog through real key events and checks what Result() and RunEntryDialog give
 * back. It also checks the field widget chosen for each kind of value string, the screen-reader
 * names and the dialog-unit layout. Keys always go to the widget that has focus, as they would
 * from a reader. The modal tests queue their keys with a zero-delay timer before calling
 * RunEntryDialog, because exec() blocks. The last test checks the average letter width that the
 * dialog units rest on.
 */
#include "app/dialogs/entry_dialog.h"

#include "app/core/dialogs.h"
#include "app/dialogs/a11y_check.h"
#include "app/dialogs/dialog_units.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace app {
namespace {

using testing::IsEmpty;

class EntryDialogTest : public testing::Test {
 protected:
  void SetUp() override { test_app::EnsureApplication(); }

  // Keys to the widget that has the focus in `dialog`.
  static void Keys(EntryDialog& dialog, std::initializer_list<Qt::Key> keys) {
    // focusWidget() is read again before each key, in case a key moves the focus.
    for (Qt::Key key : keys) QTest::keyClick(dialog.focusWidget(), key);
  }
};

// The same list gives the selected index for a leading 2 and the selected line's text for a
// leading 3, as the expectations below show. Down from 1 gives 2, and two Ups then give 0.
TEST_F(EntryDialogTest, ListByKeysGivesIndexOrLine) {
  EntryDialog index("Voz", "Tono de la voz", "[2 1 \"Normal|Baja|Muy baja\"]");
  index.show();
  auto* list = qobject_cast<QListWidget*>(index.Field());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->currentItem()->text(), "Baja");
  EXPECT_EQ(index.focusWidget(), list);
  EXPECT_EQ(index.Result(), "1");
  Keys(index, {Qt::Key_Down});
  EXPECT_EQ(index.Result(), "2");
  Keys(index, {Qt::Key_Up, Qt::Key_Up});
  EXPECT_EQ(index.Result(), "0");

  EntryDialog text("Voz", "Tono de la voz", "[3 1 \"Normal|Baja|Muy baja\"]");
  text.show();
  EXPECT_EQ(text.Result(), "Baja");
  // End jumps to the last line, so the text result becomes that line.
  Keys(text, {Qt::Key_End});
  EXPECT_EQ(text.Result(), "Muy baja");
}

// With limits 1 and 9 and step 2, the Ups go 5 to 7 to 9, then past 9 to 1. A Down from 1 wraps
// back to 9.
TEST_F(EntryDialogTest, NumberArrowsStepAndWrap) {
  EntryDialog dialog("Ajuste", "Velocidad", "[1 mn1 mx9 in2]5");
  dialog.show();
  auto* box = qobject_cast<QSpinBox*>(dialog.Field());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(dialog.Result(), "5");
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    Keys(dialog, {Qt::Key_Up});
    seen.push_back(dialog.Result());
  }
  Keys(dialog, {Qt::Key_Down});
  seen.push_back(dialog.Result());
  EXPECT_EQ(seen, (std::vector<std::string>{"7", "9", "1", "9"}));

  // Passing a limit wraps at once rather than stopping on it.
  box->setValue(8);
  Keys(dialog, {Qt::Key_Up});
  EXPECT_EQ(dialog.Result(), "1");

  // A number typed over the selection.
  box->selectAll();
  QTest::keyClicks(dialog.focusWidget(), "3");
  EXPECT_EQ(dialog.Result(), "3");
}

TEST_F(EntryDialogTest, TextFieldKeepsLongValues) {
  EntryDialog plain("Buscar", "Texto a buscar", "hola");
  plain.show();
  auto* edit = qobject_cast<QLineEdit*>(plain.Field());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "hola");
  QTest::keyClicks(plain.focusWidget(), "adi");  // replaces the selected text
  // Sends ó as a key event with its text, so the field gets one non-ASCII character between the
  // ASCII letters.
  QTest::sendKeyEvent(QTest::Click, plain.focusWidget(), Qt::Key_Oacute, QStringLiteral("ó"),
                      Qt::NoModifier);
  QTest::keyClicks(plain.focusWidget(), "s");
  EXPECT_EQ(plain.Result(), "adiós");
  // A short initial text leaves the limit at 4096.
  EXPECT_EQ(edit->maxLength(), kMaxFieldLength);

  const std::string path = "/home/ana/sonidos/" + std::string(400, 'a');
  // A 400-letter path comes back whole, with no 255-character cut.
  EntryDialog long_path("", "", path);
  EXPECT_EQ(long_path.Result(), path);

  const std::string huge(5000, 'z');
  // 5000 characters is more than 4096, and the whole initial text still comes back.
  EntryDialog longest("", "", huge);
  EXPECT_EQ(longest.Result(), huge);

  // Read-only: the typed keys change nothing and the initial text is the result.
  EntryDialog fixed("", "", "[0 r]fijo");
  fixed.show();
  QTest::keyClicks(fixed.focusWidget(), "xyz");
  EXPECT_EQ(fixed.Result(), "fijo");

  // Index 5 is out of range for a two-line list, and the dialog falls back to a text field.
  EntryDialog fallback("", "", "[2 5 \"a|b\"]");
  EXPECT_NE(qobject_cast<QLineEdit*>(fallback.Field()), nullptr);
}

TEST_F(EntryDialogTest, EveryControlIsNamed) {
  struct Case {
    const char* caption;
    const char* prompt;
    const char* value;
    const char* field_name;
  };
  // The three cases cover naming by the prompt, by the caption when the prompt is empty, and by
  // "Valor" when both are empty.
  for (const Case& c : {Case{"Voz", "Tono", "[2 0 \"a|b\"]", "Tono"},
                        Case{"Velocidad", "", "[1]5", "Velocidad"},
                        Case{"", "", "texto", "Valor"}}) {
    EntryDialog dialog(c.caption, c.prompt, c.value);
    dialog.show();
    EXPECT_THAT(a11y::UnnamedControls(&dialog), IsEmpty()) << c.value;
    EXPECT_EQ(a11y::FindControl(&dialog, c.field_name), dialog.Field()) << c.value;
    EXPECT_NE(a11y::FindControl(&dialog, "Aceptar"), nullptr);
    EXPECT_NE(a11y::FindControl(&dialog, "Cancelar"), nullptr);
  }
}

TEST_F(EntryDialogTest, LayoutInDialogUnits) {
  EntryDialog dialog("Título",
                     "Escriba el nombre de la carpeta donde se guardarán los archivos "
                     "convertidos, con su ruta completa",
                     "x");
  dialog.show();
  const DialogUnits du(dialog.font());
  EXPECT_EQ(dialog.width(), du.X(180));
  auto* label = dialog.findChild<QLabel*>();
  auto* accept = qobject_cast<QPushButton*>(a11y::FindControl(&dialog, "Aceptar"));
  auto* cancel = qobject_cast<QPushButton*>(a11y::FindControl(&dialog, "Cancelar"));
  ASSERT_TRUE(label && accept && cancel);
  EXPECT_EQ(label->geometry(), QRect(du.X(8), du.Y(8), du.X(164), label->height()));
  // The long prompt must wrap onto more than one line for this test to check the label's height.
  EXPECT_GT(label->height(), label->fontMetrics().height());  // wrapped onto lines
  EXPECT_EQ(dialog.Field()->y(), label->geometry().bottom() + 1 + 5);
  EXPECT_EQ(dialog.Field()->width(), du.X(164));
  EXPECT_EQ(accept->geometry(), QRect(du.X(38), accept->y(), du.X(50), du.Y(14)));
  EXPECT_EQ(cancel->geometry(), QRect(du.X(92), accept->y(), du.X(50), du.Y(14)));
  EXPECT_GT(accept->y(), dialog.Field()->geometry().bottom());
  // bottom() + 1 is the row under the buttons, and 13 pixels more end the window.
  EXPECT_EQ(dialog.height(), accept->geometry().bottom() + 1 + 13);
  EXPECT_TRUE(accept->isDefault());
}

// Runs `keys` at the modal dialog once it is up.
void WhenShown(std::function<void(QWidget*)> keys) {
  // The zero-delay timer fires only once exec()'s event loop is running, so the modal dialog is up
  // by then. A failed ASSERT only leaves the lambda.
  QTimer::singleShot(0, [keys] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    keys(modal);
  });
}

TEST_F(EntryDialogTest, EnterAcceptsEscapeCancels) {
  std::string value = "[2 1 \"Normal|Baja|Muy baja\"]";
  WhenShown([](QWidget* modal) { QTest::keyClick(modal->focusWidget(), Qt::Key_Escape); });
  EXPECT_EQ(RunEntryDialog("Voz", "Tono", value, nullptr), kEntradaCancelada);
  // Cancelling leaves the caller's value string exactly as it was.
  EXPECT_EQ(value, "[2 1 \"Normal|Baja|Muy baja\"]");

  WhenShown([](QWidget* modal) {
    QTest::keyClick(modal->focusWidget(), Qt::Key_Down);
    QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
  });
  EXPECT_EQ(RunEntryDialog("Voz", "Tono", value, nullptr), kEntradaAceptada);
  EXPECT_EQ(value, "2");

  // From 9, Up wraps to 1. The keypad Enter key accepts just as Return does.
  std::string number = "[1 mn1 mx9 in2]9";
  WhenShown([](QWidget* modal) {
    QTest::keyClick(modal->focusWidget(), Qt::Key_Up);
    QTest::keyClick(modal->focusWidget(), Qt::Key_Enter);
  });
  EXPECT_EQ(RunEntryDialog("", "Número", number, nullptr), kEntradaAceptada);
  EXPECT_EQ(number, "1");
}

TEST(AnchoMedioCaracter, AverageLetterWidth) {
  test_app::EnsureApplication();
  QFont mono(QStringLiteral("DejaVu Sans Mono"), 12);
  mono.setStyleHint(QFont::Monospace);
  const QFontMetrics metrics(mono);
  // In a fixed-width font every letter has the same width, and whole-pixel division keeps the
  // average within 1 pixel of it.
  EXPECT_NEAR(AnchoMedioCaracter(metrics), metrics.horizontalAdvance(QLatin1Char('x')), 1);

  const QFontMetrics sans(QFont(QStringLiteral("DejaVu Sans"), 12));
  const int average = AnchoMedioCaracter(sans);
  // In a proportional font the average falls between a narrow letter and a wide one.
  EXPECT_GT(average, sans.horizontalAdvance(QLatin1Char('i')));
  EXPECT_LT(average, sans.horizontalAdvance(QLatin1Char('W')));
}

}  // namespace
}  // namespace app
