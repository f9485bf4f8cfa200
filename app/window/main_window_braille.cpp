// The main window's Braille commands: "ASC/DOC/RTF/HTM/PDF a Braille en
// Origen" (Ctrl+Shift+R) in the text menu, and the page width, "Conversión a
// Braille...", in the options menu.
#include <QAction>
#include <QKeySequence>
#include <QLineEdit>

#include "app/jobs/braille/conversion_braille.h"
#include "app/window/handler.h"
#include "app/window/main_window.h"

namespace app {

void MainWindow::BuildBrailleCommands() {
  auto* texto_a_braille = new QAction("ASC/DOC/RTF/HTM/PDF a Braille en Origen", this);
  texto_a_braille->setShortcut(QKeySequence("Ctrl+Shift+R"));
  connect(texto_a_braille, &QAction::triggered, this, &MainWindow::TextoABrailleClick);
  AddCommand(Menu::kTexto, texto_a_braille);

  auto* ancho = new QAction("Conversión a Braille...", this);
  connect(ancho, &QAction::triggered, this, &MainWindow::ConversionBraille1Click);
  AddCommand(Menu::kOpciones, ancho);
}

// Not while a copy runs: the origin belongs to it until it ends.
void MainWindow::TextoABrailleClick() {
  if (copy_tick_ || WaitUnderWay()) return;
  const std::string origen = origen_->text().toStdString();
  const std::string destino = destino_->text().toStdString();
  RunHandler(*dialogs_, [&] { trabajos_->Braille(origen, destino); });
}

void MainWindow::ConversionBraille1Click() {
  RunHandler(*dialogs_, [&] { app::ConversionBraille1Click(*dialogs_, *cues_, ajustes_, servicios_.ruta_ajustes); });
}

}  // namespace app
