// The "Aceptar" / "Cancelar" row of the settings windows: named buttons,
// "Aceptar" the default, wired to the dialog's accept and reject.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>

namespace app {

QDialogButtonBox* MakeAcceptButtons(QDialog* dialog);

}  // namespace app
