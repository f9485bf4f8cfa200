// "Demos para Origen", whose six entries drop a sample book into an empty
// origin (app/places/demos.h), and "Ayuda (HLP)": the HTML help opened by
// the desktop.
#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <string>

#include "app/core/background_wait.h"
#include "app/places/demos.h"
#include "app/startup/program_layout.h"
#include "app/window/handler.h"
#include "app/window/main_window.h"
#include "platform/paths.h"
#include "platform/shell_open.h"

namespace app {

void MainWindow::BuildDemosCommands() {
  auto* menu = new QMenu("De&mos para Origen", this);
  menu->setAccessibleName("Demos para Origen");
  for (const Demo& demo : kDemos) {
    QAction* a = menu->addAction(QString::fromUtf8(demo.menu));
    connect(a, &QAction::triggered, this, [this, demo] {
      if (copy_tick_ || WaitUnderWay()) return;
      RunHandler(*dialogs_, [&] {
        EntornoLugares entorno = EntornoDeEliminar();
        EnviarDemoAOrigen(entorno, origen_->text().toStdString(), demo.subcarpeta, demo.muestra);
      });
    });
  }
  AddCommand(Menu::kCarpetas, menu->menuAction(), true);

  auto* hlp = new QAction("Ayuda (HLP)", this);
  connect(hlp, &QAction::triggered, this, &MainWindow::AyudaHlp);
  AddCommand(Menu::kAyuda, hlp);
}

// A missing help file, or a desktop that does not open it, gives the
// negative cue.
void MainWindow::AyudaHlp() {
  if (WaitUnderWay()) return;
  const std::string ayuda = ResolvePathCase(layout_.folder, "ayuda/orbaline.html");
  bool abierta = false;
  if (platform::IsFile(ayuda)) waiter_->Run([&] { abierta = platform::ShellOpen(ayuda); });
  if (!abierta) cues_->Negative();
}

}  // namespace app
