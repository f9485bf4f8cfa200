/*
 * Builds a dialog's Aceptar/Cancelar row, owned by the dialog. Aceptar is the default button, so
 * Enter in the dialog accepts.
 */
#include "app/settings/accept_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace app {

QDialogButtonBox* MakeAcceptButtons(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* ok = buttons->addButton("Aceptar", QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton("Cancelar", QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  ok->setAccessibleName("Aceptar");
  cancel->setAccessibleName("Cancelar");
  // The slot is dispatched virtually, so a subclass that overrides accept(), as ConfigDialog does,
  // runs its own version here.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace app
