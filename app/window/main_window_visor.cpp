// The main window's file viewer: "Ver archivos de Origen" (Ctrl+I) and its
// help mode, "Ayuda (TXT)" (F1).
#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QTimer>

#include "app/dispatch/verificar.h"
#include "app/window/handler.h"
#include "app/window/main_window.h"
#include "app/window/ventana_visor.h"
#include "platform/attributes.h"
#include "platform/folder_walk.h"
#include "platform/paths.h"

namespace app {
namespace {

// Whether the origin folder holds any file (read-only ones too; hidden ones
// are not listed).
bool TieneArchivos(const std::string& carpeta) {
  bool alguno = false;
  platform::WalkFolderTree(
      carpeta,
      [&](const platform::FolderEntry& e) {
        if (!(e.attributes & (platform::kAttrDirectory | platform::kAttrHidden))) alguno = true;
      },
      [](const platform::FolderEntry&) { return false; });
  return alguno;
}

}  // namespace

void MainWindow::BuildVisorCommands() {
  auto* ver = new QAction("Ver archivos de Origen", this);
  ver->setShortcut(QKeySequence("Ctrl+I"));
  connect(ver, &QAction::triggered, this, [this] { VArchOrClick(false); });
  AddCommand(Menu::kTexto, ver, true);

  auto* ayuda = new QAction("Ayuda (TXT)", this);
  ayuda->setShortcut(QKeySequence("F1"));
  connect(ayuda, &QAction::triggered, this, [this] { VArchOrClick(true); });
  AddCommand(Menu::kAyuda, ayuda);
}

// The device watch rests while the viewer is open: it would offer disks and
// move files under the list's feet.
void MainWindow::VArchOrClick(bool ayuda) {
  if (copy_tick_ || WaitUnderWay()) return;
  std::string origen = origen_->text().toStdString();
  if (!ayuda) {
    const bool listo = RunHandler(*dialogs_, [&] {
      Ventana ventana = ReadVentana();
      VerificarOrigenDestino(ventana, WorkingFolders(), ajustes_.SubcarpetaEnDestino);
      origen = ventana.origen;
    });
    if (!listo) return;
    const std::string carpeta = platform::IsFile(origen) ? platform::DirectoryOf(origen) : origen;
    if (!TieneArchivos(carpeta)) {
      cues_->Negative();
      return;
    }
  }
  const bool vigilando = vigilancia_->isActive();
  vigilancia_->stop();
  {
    ContextoVisor contexto;
    contexto.servicios = &servicios_;
    contexto.origen = origen;
    contexto.titulo = windowTitle().toStdString();
    contexto.ruta_ajustes = servicios_.ruta_ajustes;
    contexto.carpeta_respaldo = folders_.libros_texto;
    contexto.actualizar = [this] { Actualizar(); };
    contexto.ayuda = ayuda;
    VentanaVisor visor(std::move(contexto), this);
    visor.exec();
  }
  if (vigilando) vigilancia_->start();
}

}  // namespace app
