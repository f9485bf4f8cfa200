#include "app/window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <utility>

#include "app/dialogs/dialogs_factory.h"
#include "app/settings/config_dialog.h"
#include "app/settings/sounds_dialog.h"
#include "app/window/cue_settings.h"
#include "app/window/handler.h"

namespace app {

MainWindow::MainWindow(std::string program_folder, std::string settings_path, Ajustes ajustes,
                       QWidget* parent)
    : QMainWindow(parent),
      program_folder_(std::move(program_folder)),
      settings_path_(std::move(settings_path)),
      ajustes_(std::move(ajustes)),
      dialogs_(MakeDialogs(this)),
      cues_(std::make_unique<audio::CueService>(CueSettingsFor(ajustes_, program_folder_),
                                                [] { QApplication::beep(); })) {
  setWindowTitle("ORBALINE");
  setAccessibleName("ORBALINE");
  BuildMenus();
  resize(640, 420);
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenus() {
  menuBar()->setAccessibleName("Menú principal");
  QMenu* archivo = menuBar()->addMenu("&Archivo");
  archivo->setAccessibleName("Archivo");
  QAction* salir = archivo->addAction("&Salir");
  salir->setShortcut(QKeySequence::Quit);
  connect(salir, &QAction::triggered, this, &QWidget::close);

  QMenu* opciones = menuBar()->addMenu("&Opciones");
  opciones->setAccessibleName("Opciones");
  QAction* configuracion = opciones->addAction("&Configuración de ORBALINE...");
  configuracion->setShortcut(QKeySequence("Ctrl+Shift+C"));
  connect(configuracion, &QAction::triggered, this, &MainWindow::ConfiguracionClick);
  QAction* sonidos = opciones->addAction("&Sonidos para ORBALINE...");
  sonidos->setShortcut(QKeySequence("Ctrl+Shift+S"));
  connect(sonidos, &QAction::triggered, this, &MainWindow::SonidosClick);
}

void MainWindow::ConfiguracionClick() {
  RunHandler(*dialogs_, [&] {
    ConfigDialog dialog(ajustes_, settings_path_, *cues_, this);
    dialog.exec();
  });
}

void MainWindow::SonidosClick() {
  RunHandler(*dialogs_, [&] {
    SoundsDialog dialog(ajustes_, settings_path_, program_folder_ + "accesori/sonidos/", *cues_,
                        this);
    dialog.exec();
    // Aceptar changed the record only; the cues follow it from now on.
    cues_->SetSettings(CueSettingsFor(ajustes_, program_folder_));
  });
}

}  // namespace app
