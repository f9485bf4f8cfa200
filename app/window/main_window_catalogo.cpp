// The catalogue search and the library service's commands: "Buscar en
// catálogos..." (Ctrl+Shift+B) and the submenu "Biblioteca Digital ONCE".
// The rules are in app/catalogo; here they get the window's services.
#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

#include "app/catalogo/comandos.h"
#include "app/catalogo/ventana_catalogo.h"
#include "app/jobs/descomprimir.h"
#include "app/window/handler.h"
#include "app/window/main_window.h"
#include "platform/file_tree.h"
#include "platform/shell_open.h"

namespace app {

void MainWindow::BuildCatalogoCommands() {
  auto* buscar = new QAction(QString::fromUtf8("&Buscar en catálogos..."), this);
  buscar->setShortcut(QKeySequence("Ctrl+Shift+B"));
  connect(buscar, &QAction::triggered, this, &MainWindow::BuscarEnCatalogosClick);

  auto* servicio = new QMenu(QString::fromUtf8("Biblioteca Digital &ONCE"), this);
  servicio->setAccessibleName("Biblioteca Digital ONCE");
  auto orden = [&](const char* texto, void (*regla)(const EntornoCatalogo&)) {
    QAction* a = servicio->addAction(QString::fromUtf8(texto));
    connect(a, &QAction::triggered, this, [this, regla] {
      RunHandler(*dialogs_, [&] { regla(EntornoDeCatalogo()); });
    });
  };
  orden("&Descargar Catálogo DAISY", DescargarCatalogoDaisy);
  orden("Cambiar &comando descarga Catálogo DAISY", CambiarComandoDescargaCatDaisy);
  orden("Cambiar c&ódigo de acceso", CambiarCodigoAccesoBDOnce);

  AddCommand(Menu::kDaisy, buscar, true);
  AddCommand(Menu::kDaisy, servicio->menuAction());
}

EntornoCatalogo MainWindow::EntornoDeCatalogo() {
  EntornoCatalogo e;
  e.dialogs = dialogs_.get();
  e.cues = cues_.get();
  e.ajustes = &ajustes_;
  e.carpeta = layout_.catalogo;
  e.ruta_ajustes = startup_->environment().settings_path;
  e.ruta_historial = history_path_;
  // xdg-open may take its time: the window keeps painting meanwhile.
  e.abrir = [this](const std::string& comando) {
    bool abierto = false;
    waiter_->Run([&] { abierto = platform::ShellOpen(comando); });
    return abierto;
  };
  // The unpack job works on the origin: the catalogue folder is shown there
  // for its duration.
  e.descomprimir = [this](const std::vector<std::string>& archivos) {
    const QString origen = origen_->text();
    origen_->setText(QString::fromStdString(layout_.catalogo));
    std::vector<std::string> fallidos;
    try {
      fallidos = DescomprimirLibros(servicios_, archivos, false);
    } catch (...) {
      origen_->setText(origen);
      throw;
    }
    origen_->setText(origen);
    InformarNoDescomprimidos(servicios_, fallidos);
    return fallidos;
  };
  return e;
}

void MainWindow::BuscarEnCatalogosClick() {
  RunHandler(*dialogs_, [&] {
    const EntornoCatalogo e = EntornoDeCatalogo();
    platform::MakeFolderPath(e.carpeta);
    VentanaCatalogo ventana(e, this);
    PrepararCarpetaCatalogos(e);
    ventana.Preparar();
    if (ventana.exec() != QDialog::Accepted) return;
    const int obra = ventana.SelectedWork();
    const auto& obras = ventana.Abierto().Obras();
    if (obra < 0 || static_cast<size_t>(obra) >= obras.size()) return;
    // A work without number cannot be asked for.
    if (!obras[static_cast<size_t>(obra)].con_numero) {
      cues_->Negative();
      return;
    }
    DescargarObra(e, obras[static_cast<size_t>(obra)], obra);
  });
}

}  // namespace app
