// The main window's clean-up commands over the origin's texts: "Reducir
// tamaño TXT ANSI en Origen" (Ctrl+M) and "Marcar titulares en Origen"
// (Ctrl+U) in the text menu.
#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/jobs/reducir_titulares.h"
#include "app/window/handler.h"
#include "app/window/main_window.h"

namespace app {

void MainWindow::BuildReducirCommands() {
  auto* reducir = new QAction("Reducir tamaño TXT ANSI en Origen", this);
  reducir->setShortcut(QKeySequence("Ctrl+M"));
  connect(reducir, &QAction::triggered, this, &MainWindow::ReducirTamTxt1Click);
  AddCommand(Menu::kTexto, reducir);

  auto* marcar = new QAction("Marcar titulares en Origen", this);
  marcar->setShortcut(QKeySequence("Ctrl+U"));
  connect(marcar, &QAction::triggered, this, &MainWindow::MarcarTitulares1Click);
  AddCommand(Menu::kTexto, marcar);
}

// Inert while the instant DAISY box has the keys (they drive the reading
// there), and while a copy holds the origin.
void MainWindow::ReducirTamTxt1Click() {
  if ((daisy_memo_ != nullptr && daisy_memo_->hasFocus()) || copy_tick_ || WaitUnderWay()) return;
  const std::string origen = origen_->text().toStdString();
  const std::string destino = destino_->text().toStdString();
  RunHandler(*dialogs_, [&] { ReducirTamTxt(servicios_, origen, destino); });
}

void MainWindow::MarcarTitulares1Click() {
  if (copy_tick_ || WaitUnderWay()) return;
  const std::string origen = origen_->text().toStdString();
  RunHandler(*dialogs_, [&] { MarcarTitularesEnOrigen(servicios_, origen); });
}

}  // namespace app
