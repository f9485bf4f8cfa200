/*
 * Builds the input dialog's window around an EntryField parsed from the value string. The
 * constructor makes one widget for the field's kind, names it for screen readers, adds the two
 * buttons, then lays everything out in dialog units of the window's font. While the dialog is open
 * the widgets hold the user's edits. Result() then copies them into the EntryField, so its
 * cutting, clamping and list rules decide the answer. RunEntryDialog wraps this in a modal exec().
 */
#include "app/dialogs/entry_dialog.h"

#include "app/core/dialogs.h"
#include "app/dialogs/dialog_units.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace app {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A non-empty prompt wins, then a non-empty caption, then "Valor". With caption "Velocidad" and no
// prompt, the field is named "Velocidad".
QString FieldName(const std::string& caption, const std::string& prompt) {
  if (!prompt.empty()) return Q(prompt);
  if (!caption.empty()) return Q(caption);
  return QStringLiteral("Valor");
}

}  // namespace

NumberBox::NumberBox(const EntrySpec& spec, QWidget* parent) : QSpinBox(parent), spec_(spec) {
  setRange(spec.min, spec.max);
  setSingleStep(spec.step);
  setWrapping(true);  // both arrows always enabled; stepBy does the wrapping
  setValue(spec.number);
}

// interpretText() first takes in digits typed but not yet committed, so the step starts from what
// the reader sees. selectAll() lets the next typed digit replace the value.
void NumberBox::stepBy(int steps) {
  interpretText();
  setValue(StepNumber(spec_, value(), steps));
  selectAll();
}

EntryDialog::EntryDialog(const std::string& caption, const std::string& prompt,
                         const std::string& value, QWidget* parent)
    : QDialog(parent), field_(ParseEntrySpec(value)) {
  setWindowTitle(caption.empty() ? QStringLiteral("ORBALINE") : Q(caption));
  const QString name = FieldName(caption, prompt);

  label_ = new QLabel(Q(prompt), this);
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(true);

  const EntrySpec& spec = field_.spec();
  switch (spec.kind) {
    case FieldKind::kText:
      text_ = new QLineEdit(this);
      // Never cut the initial text, however long.
      text_->setMaxLength(std::max<int>(kMaxFieldLength, Q(spec.text).size()));
      text_->setText(Q(spec.text));
      text_->setReadOnly(spec.read_only);
      text_->selectAll();
      break;
    case FieldKind::kNumber:
      number_ = new NumberBox(field_.spec(), this);
      number_->setReadOnly(spec.read_only);
      break;
    case FieldKind::kList:
      list_ = new QListWidget(this);
      for (const std::string& item : spec.items) list_->addItem(Q(item));
      // The initial selection comes from the specification's index.
      list_->setCurrentRow(spec.index);
      break;
  }
  Field()->setAccessibleName(name);

  accept_ = new QPushButton(QStringLiteral("&Aceptar"), this);
  accept_->setAccessibleName(QStringLiteral("Aceptar"));
  accept_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
  cancel_->setAccessibleName(QStringLiteral("Cancelar"));
  connect(accept_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  LayOut();
  Field()->setFocus();
}

QWidget* EntryDialog::Field() const {
  if (text_) return text_;
  if (number_) return number_;
  return list_;
}

void EntryDialog::LayOut() {
  const DialogUnits du(font());
  // Field and label share one width. With a letter width of 8 pixels that is 164 * 8 / 4 = 328
  // pixels.
  const int field_width = du.X(164);
  const int left = du.X(8);

  const int label_height =
      std::max(label_->heightForWidth(field_width), label_->fontMetrics().height());
  label_->setGeometry(left, du.Y(8), field_width, label_height);

  // Every kind of field takes the text field's place and size.
  const int field_top = label_->geometry().bottom() + 1 + 5;
  // A throwaway line edit's preferred height sets the height for every kind of field.
  const int field_height = QLineEdit().sizeHint().height();
  Field()->setGeometry(left, field_top, field_width, field_height);

  const int buttons_top = field_top + field_height + du.Y(7);
  accept_->setGeometry(du.X(38), buttons_top, du.X(50), du.Y(14));
  cancel_->setGeometry(du.X(92), buttons_top, du.X(50), du.Y(14));
  // The window is 180 units wide and ends 13 pixels under the buttons, which are 14 units high.
  // setFixedSize keeps it from being resized.
  setFixedSize(du.X(180), buttons_top + du.Y(14) + 13);

  QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (screen) move(screen->availableGeometry().center() - rect().center());
}

std::string EntryDialog::Result() {
  switch (field_.kind()) {
    case FieldKind::kText:
      // Typed text that is too long is cut here by EntryField, not by the widget.
      field_.SetText(text_->text().toStdString());
      break;
    case FieldKind::kNumber:
      // Commits any typed digits before the value is read, so a number typed but not yet confirmed
      // still counts.
      number_->interpretText();
      field_.SetNumberText(std::to_string(number_->value()));
      break;
    case FieldKind::kList:
      field_.Select(list_->currentRow());
      break;
  }
  return field_.Result();
}

// Any end other than Accepted, such as Escape or "Cancelar", returns before `value` is touched.
int RunEntryDialog(const std::string& caption, const std::string& prompt, std::string& value,
                   QWidget* parent) {
  EntryDialog dialog(caption, prompt, value, parent);
  if (dialog.exec() != QDialog::Accepted) return kEntradaCancelada;
  value = dialog.Result();
  return kEntradaAceptada;
}

}  // namespace app
