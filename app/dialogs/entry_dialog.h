// The input dialog's window (DialogoEntrada): a prompt, one field of the
// kind the value string asks for, "&Aceptar" and "Cancelar". Laid out in
// dialog units; every rule about the field lives in EntryField.
//
// Keys: Enter accepts, Escape cancels; in a number field the arrow keys step
// (wrapping at the limits), in a list they move the selection. The field is
// named for screen readers by the prompt, else the caption, else "Valor".
#pragma once

#include "app/dialogs/entry_field.h"

#include <QDialog>
#include <QSpinBox>

#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace app {

// The number field's arrows step by the specification's rule.
class NumberBox : public QSpinBox {
 public:
  NumberBox(const EntrySpec& spec, QWidget* parent);
  void stepBy(int steps) override;

 private:
  const EntrySpec spec_;
};

class EntryDialog : public QDialog {
 public:
  EntryDialog(const std::string& caption, const std::string& prompt, const std::string& value,
              QWidget* parent = nullptr);

  // The value the dialog gives back when accepted, from the field as it
  // stands.
  std::string Result();

  // The widget that shows the field (a text field, number box or list).
  QWidget* Field() const;

 private:
  void LayOut();

  EntryField field_;
  QLabel* label_ = nullptr;
  QLineEdit* text_ = nullptr;
  NumberBox* number_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* accept_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// Shows the dialog modally. On "&Aceptar" stores the result in `value` and
// answers 1; on cancel leaves `value` unchanged and answers 2.
int RunEntryDialog(const std::string& caption, const std::string& prompt, std::string& value,
                   QWidget* parent);

}  // namespace app
