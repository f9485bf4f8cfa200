// The main window's command for the conversion of the origin to ANSI text:
// "BRA/ASC/DOC/RTF/HTM/PDF a ANSI en Origen" (Ctrl+Shift+A) in the text menu.
#include <QAction>
#include <QKeySequence>
#include <QLineEdit>

#include "app/window/handler.h"
#include "app/window/main_window.h"

namespace app {

void MainWindow::BuildAnsiCommands() {
  texto_a_ansi_ = new QAction("BRA/ASC/DOC/RTF/HTM/PDF a ANSI en Origen", this);
  texto_a_ansi_->setShortcut(QKeySequence("Ctrl+Shift+A"));
  connect(texto_a_ansi_, &QAction::triggered, this, &MainWindow::TextoAANSIClick);
  AddCommand(Menu::kTexto, texto_a_ansi_);
}

// The conversion unpacks the origin's archives itself before it lists the
// folder. Not while a copy runs: the origin belongs to it until it ends.
void MainWindow::TextoAANSIClick() {
  if (copy_tick_ || WaitUnderWay()) return;
  const std::string origen = origen_->text().toStdString();
  const std::string destino = destino_->text().toStdString();
  RunHandler(*dialogs_, [&] { trabajos_->TextoAAnsi(origen, destino); });
}

}  // namespace app
