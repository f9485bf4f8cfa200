// "Eliminar archivos" of the main window: "En Origen" (Ctrl+Shift+O), "En
// Destino" (Ctrl+Shift+D) and "MP3 de ORBALINE en Destino..." (Ctrl+Shift+M),
// which lets the reader listen to a destination folder's numbered files and
// delete them up to the last one heard. The rules live in
// app/places/eliminar_archivos.h.
#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

#include <string>
#include <vector>

#include "app/dispatch/verificar.h"
#include "app/places/eliminar_archivos.h"
#include "app/window/confirme.h"
#include "app/window/handler.h"
#include "app/window/main_window.h"
#include "platform/paths.h"

namespace app {

void MainWindow::BuildEliminarCommands() {
  auto* menu = new QMenu("&Eliminar archivos", this);
  menu->setAccessibleName("Eliminar archivos");
  auto accion = [&](const char* texto, const char* tecla, void (MainWindow::*orden)()) {
    QAction* a = menu->addAction(QString::fromUtf8(texto));
    a->setShortcut(QKeySequence(tecla));
    connect(a, &QAction::triggered, this, orden);
    addAction(a);  // the keys work with the menu closed
  };
  accion("En &Origen", "Ctrl+Shift+O", &MainWindow::EliminarEnOrigen);
  accion("En &Destino", "Ctrl+Shift+D", &MainWindow::EliminarEnDestino);
  accion("&MP3 de ORBALINE en Destino...", "Ctrl+Shift+M", &MainWindow::EliminarMp3EnDestino);
  AddCommand(Menu::kArchivo, menu->menuAction(), true);
}

EntornoLugares MainWindow::EntornoDeEliminar() {
  return EntornoLugares{*dialogs_,          *cues_,           *waiter_, *operaciones_, ajustes_,
                        servicios_.ruta_ajustes, WorkingFolders(), layout_.folder};
}

// A field naming a file stands for its folder.
static std::string CarpetaDe(const std::string& campo) {
  return platform::IsFile(campo) ? platform::DirectoryOf(campo) : campo;
}

void MainWindow::EliminarEnOrigen() {
  if (copy_tick_ || WaitUnderWay()) return;
  RunHandler(*dialogs_, [&] {
    EntornoLugares entorno = EntornoDeEliminar();
    EliminarEnCarpeta(entorno, CarpetaDe(origen_->text().toStdString()));
  });
}

void MainWindow::EliminarEnDestino() {
  if (copy_tick_ || WaitUnderWay()) return;
  RunHandler(*dialogs_, [&] {
    EntornoLugares entorno = EntornoDeEliminar();
    EliminarEnCarpeta(entorno, CarpetaDe(destino_->text().toStdString()));
  });
}

void MainWindow::EliminarMp3EnDestino() {
  if (copy_tick_ || WaitUnderWay()) return;
  RunHandler(*dialogs_, [&] {
    Ventana ventana = ReadVentana();
    VerificarOrigenDestino(ventana, WorkingFolders(), ajustes_.SubcarpetaEnDestino);
    const std::string destino = ventana.destino;
    std::string carpeta = destino;
    if (ajustes_.SubcarpetaEnDestino) {
      const std::vector<std::string> nombres = SubcarpetasConMp3(*waiter_, destino);
      if (!nombres.empty()) {
        std::string valor = ListaDeSubcarpetas(nombres);
        // Cancelling the list cancels the command: nothing is listened to or deleted.
        if (dialogs_->DialogoEntrada(kSubcarpetasDeDestino, kSubcarpetasDeDestino, valor) != kEntradaAceptada) return;
        carpeta = platform::JoinPath(destino, valor);
      }
    }
    const ResultadoConfirme r =
        EscucharArchivos(this, *dialogs_, *cues_, ajustes_, servicios_.ruta_ajustes, layout_.prb_red, carpeta);
    if (r.respuesta != Answer::kYes) return;
    EntornoLugares entorno = EntornoDeEliminar();
    EliminarHastaLinea(entorno, r.lista, r.linea, carpeta, destino);
  });
}

}  // namespace app
