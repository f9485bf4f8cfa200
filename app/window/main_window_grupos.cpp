// Book groups and the space report of the main window: "Añadir a Grupo de
// Libros" (Ctrl+A), "Ver Grupos de Libros..." (Ctrl+P) with its window, and
// "Datos espacio Origen/Destino" (Ctrl+T). The rules live in
// app/places/grupos_libros.h.
#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "app/dispatch/disco_libre.h"
#include "app/dispatch/verificar.h"
#include "app/places/grupos_libros.h"
#include "app/window/handler.h"
#include "app/window/main_window.h"
#include "platform/atomic_file.h"
#include "platform/volumes.h"

namespace app {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

std::string PuntoDeMontaje(const std::string& ruta) {
  platform::Volume volumen;
  return platform::VolumeOf(ruta, volumen) ? volumen.mount.mount_point : ruta;
}

// "[ORBALINE] - Grupos de Libros": the groups, one a line, and the accept
// button when one is recommended.
class VentanaGrupos : public QDialog {
 public:
  VentanaGrupos(const GruposCalculados& grupos, QWidget* parent) : QDialog(parent) {
    setWindowTitle("[ORBALINE] - Grupos de Libros");
    auto* texto = new QPlainTextEdit(this);
    texto->setReadOnly(true);
    texto->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    texto->setAccessibleName("Grupos de Libros");
    std::string lineas;
    for (const std::string& linea : grupos.lineas) lineas += (lineas.empty() ? "" : "\n") + linea;
    texto->setPlainText(Q(grupos.lineas.empty() ? kSinGrupos : lineas));
    auto* botones = new QDialogButtonBox(this);
    aceptar_ = botones->addButton("Aceptar Grupo recomendado", QDialogButtonBox::AcceptRole);
    aceptar_->setAccessibleName("Aceptar Grupo recomendado");
    aceptar_->setEnabled(grupos.recomendada >= 0);
    QPushButton* cancelar = botones->addButton("Cancelar", QDialogButtonBox::RejectRole);
    cancelar->setAccessibleName("Cancelar");
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    layout->addWidget(botones);
    texto->setFocus();
    resize(520, 260);
  }

 private:
  QPushButton* aceptar_ = nullptr;
};

}  // namespace

void MainWindow::BuildGruposCommands() {
  auto* grupos = new QMenu("&Grupos de Libros", this);
  grupos->setAccessibleName("Grupos de Libros");
  auto* anadir = grupos->addAction("Añadir a Grupo de Libros");
  anadir->setShortcut(QKeySequence("Ctrl+A"));
  connect(anadir, &QAction::triggered, this, &MainWindow::AnadirAGrupo);
  auto* ver = grupos->addAction("Ver Grupos de Libros...");
  ver->setShortcut(QKeySequence("Ctrl+P"));
  connect(ver, &QAction::triggered, this, &MainWindow::VerGrupos);
  // Shortcuts of a submenu's actions work while the menu is closed only when
  // the window holds them too.
  addAction(anadir);
  addAction(ver);

  auto* datos = new QAction("Datos espacio Origen/Destino", this);
  datos->setShortcut(QKeySequence("Ctrl+T"));
  connect(datos, &QAction::triggered, this, &MainWindow::DatosEspacio);

  AddCommand(Menu::kDaisy, grupos->menuAction(), true);
  AddCommand(Menu::kDaisy, datos);
}

// The origin book's title and its share of the destination's free space,
// after the origin and destination checks.
MainWindow::LibroYCuota MainWindow::LibroDeOrigen() {
  Ventana ventana = ReadVentana();
  const OrigenVerificado verificado = VerificarOrigenDestino(ventana, WorkingFolders(), ajustes_.SubcarpetaEnDestino);
  LibroYCuota libro;
  libro.origen = verificado.origen;
  libro.destino = ventana.destino;
  libro.titulo = trabajos_->TituloDeLibro(verificado.origen);
  libro.bytes = trabajos_->TamDeCopiaDaisy(verificado.origen, ventana.destino);
  libro.libres = DiscoLibreEnDestino(ventana.destino);
  return libro;
}

void MainWindow::AnadirAGrupo() {
  if (copy_tick_ || WaitUnderWay()) return;
  RunHandler(*dialogs_, [&] {
    const LibroYCuota libro = LibroDeOrigen();
    RegistrarLibro(layout_.group_file, libro.titulo, CuotaDeCopia(libro.bytes, libro.libres));
    cues_->Affirmative();
  });
}

void MainWindow::VerGrupos() {
  if (copy_tick_ || WaitUnderWay()) return;
  GruposCalculados grupos;
  const bool leidos = RunHandler(*dialogs_, [&] { grupos = CalcularGrupos(LineasDeGrupos(layout_.group_file)); });
  if (!leidos) return;
  VentanaGrupos ventana(grupos, this);
  const bool aceptado = ventana.exec() == QDialog::Accepted && grupos.recomendada >= 0;
  trabajos_->ElegirGrupo(aceptado ? grupos.titulos : std::vector<std::string>{});
  // With a group chosen the destination stays where the group was measured.
  destino_->setReadOnly(aceptado);
  for (const Command& command : commands_)
    if (command.action->text() == "Buscar &Destino...") command.action->setEnabled(!aceptado);
  if (aceptado) cues_->Affirmative();
}

void MainWindow::DatosEspacio() {
  if (copy_tick_ || WaitUnderWay()) return;
  RunHandler(*dialogs_, [&] {
    const LibroYCuota libro = LibroDeOrigen();
    dialogs_->Ask({"ORBALINE",
                   InformeEspacio(libro.libres, PuntoDeMontaje(libro.destino), libro.bytes,
                                  PuntoDeMontaje(libro.origen), libro.titulo, CuotaDeCopia(libro.bytes, libro.libres)),
                   Buttons::kOk, Icon::kInformation, Answer::kOk});
  });
}

}  // namespace app
