/*
 * Builds Qt message boxes from a Question, reads the pressed button back as an Answer, and hands
 * the input dialog to RunEntryDialog. Each button carries its Answer in a dynamic property, so
 * AnswerOf needs no record of which button is which; Ask creates, runs and discards one box per
 * call.
 */
#include "app/dialogs/qt_dialogs.h"

#include "app/dialogs/entry_dialog.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace app {
namespace {

const char* const kAnswerProperty = "orbaline_answer";

struct ButtonText {
  Answer answer;
  const char* text;
  QMessageBox::ButtonRole role;
};

// Buttons are added in this order, and the first one becomes the default when the asked default is
// missing.
std::vector<ButtonText> ButtonsOf(Buttons buttons) {
  const ButtonText ok{Answer::kOk, "Aceptar", QMessageBox::AcceptRole};
  const ButtonText cancel{Answer::kCancel, "Cancelar", QMessageBox::RejectRole};
  const ButtonText yes{Answer::kYes, "Sí", QMessageBox::YesRole};
  const ButtonText no{Answer::kNo, "No", QMessageBox::NoRole};
  switch (buttons) {
    case Buttons::kOk: return {ok};
    case Buttons::kOkCancel: return {ok, cancel};
    case Buttons::kYesNo: return {yes, no};
    case Buttons::kYesNoCancel: return {yes, no, cancel};
  }
  return {ok};
}

QMessageBox::Icon QtIcon(Icon icon) {
  switch (icon) {
    case Icon::kNone: return QMessageBox::NoIcon;
    case Icon::kInformation: return QMessageBox::Information;
    case Icon::kWarning: return QMessageBox::Warning;
    case Icon::kError: return QMessageBox::Critical;
    case Icon::kQuestion: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const Question& question, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setWindowTitle(question.caption.empty() ? QStringLiteral("ORBALINE")
                                               : QString::fromStdString(question.caption));
  // Plain text, so "&" and line breaks in the question show as written.
  box->setTextFormat(Qt::PlainText);
  box->setText(QString::fromStdString(question.text));
  box->setIcon(QtIcon(question.icon));

  QPushButton* first = nullptr;
  QPushButton* default_button = nullptr;
  QPushButton* cancel = nullptr;
  for (const ButtonText& b : ButtonsOf(question.buttons)) {
    QPushButton* button = box->addButton(QString::fromUtf8(b.text), b.role);
    button->setAccessibleName(QString::fromUtf8(b.text));
    button->setProperty(kAnswerProperty, static_cast<int>(b.answer));
    if (!first) first = button;
    if (b.answer == question.default_answer) default_button = button;
    if (b.answer == Answer::kCancel) cancel = button;
  }
  // A default answer the box has no button for, such as kNo on an "Aceptar" box, falls back to the
  // first button.
  if (!default_button) default_button = first;
  box->setDefaultButton(default_button);
  box->setEscapeButton(cancel ? cancel : default_button);
  return box;
}

Answer AnswerOf(const QMessageBox& box) {
  const QAbstractButton* clicked = box.clickedButton();
  // With no clicked button the escape button stands in; MakeMessageBox always sets one.
  const QAbstractButton* pressed = clicked ? clicked : box.escapeButton();
  return static_cast<Answer>(pressed->property(kAnswerProperty).toInt());
}

Answer QtDialogs::Ask(const Question& question) {
  // parent_ is a QPointer, so a parent that has been destroyed is passed as null.
  const std::unique_ptr<QMessageBox> box = MakeMessageBox(question, parent_);
  box->exec();
  return AnswerOf(*box);
}

int QtDialogs::DialogoEntrada(const std::string& caption, const std::string& prompt,
                              std::string& value) {
  return RunEntryDialog(caption, prompt, value, parent_);
}

}  // namespace app
