// The device watch (every 2000 ms): the window follows the origin and the
// documents folder, and, while the instant reading field has the focus,
// offers a DAISY CD once per run.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTimer>

#include "app/core/background_wait.h"
#include "app/dispatch/conversion_list.h"
#include "app/jobs/descomprimir.h"
#include "app/window/handler.h"
#include "app/window/main_window.h"
#include "daisy/daisy_error.h"
#include "daisy/package.h"
#include "platform/file_rename.h"
#include "platform/file_tree.h"
#include "platform/mask.h"
#include "platform/paths.h"
#include "platform/unpack_stage.h"
#include "platform/volumes.h"

namespace app {

// "Descomprimir ZIP/RAR en Origen": offered while the origin holds an
// archive whose program is present.
void MainWindow::BuildDeteccionCommands() {
  descomprimir_ = new QAction("Descomprimir &ZIP/RAR en Origen", this);
  descomprimir_->setEnabled(false);
  connect(descomprimir_, &QAction::triggered, this, [this] {
    if (copy_tick_ || WaitUnderWay() || !descomprimir_->isEnabled()) return;
    const std::string origen = origen_->text().toStdString();
    RunHandler(*dialogs_, [&] { trabajos_->Descomprimir(origen, ""); });
  });
  AddCommand(Menu::kArchivo, descomprimir_);
  // The copy loop's end, the button and the voice job ask for the offer;
  // the next tick makes it, once their work has ended.
  servicios_.ofrecer_descargas = [this] { oferta_pendiente_ = true; };
}

void MainWindow::AutoDeteccion() {
  if (WaitUnderWay() || copy_tick_) return;
  if (daisy_memo_ != nullptr && daisy_memo_->hasFocus()) {
    if (windowTitle().indexOf("sy]") < 0) setWindowTitle("[Daisy] - ORBALINE");
    OfrecerCdDaisy();
    return;
  }
  if (oferta_pendiente_) {
    oferta_pendiente_ = false;
    RescatarDescargas();
  }
  SetCaption(CaptionBoton(boton_->text().toStdString(), false));
  const std::string origen = origen_->text().toStdString();
  MenusOrigen menus;
  if (!origen.empty() && platform::IsDirectory(origen)) {
    // Listed once for every rule of the tick.
    const std::vector<std::string> nombres = platform::ListMatching(origen, "*.*");
    menus = MenusPorOrigen(nombres, servicios_.programas);
    if (!menus.daisy && !platform::ListMatching(origen, "*.opf").empty()) menus.daisy = daisy::LibroDaisy3ConSonido(origen);
    if (!platform::IsSameEntry(origen, platform::JoinPath(layout_.folder, "demos/daisy"))) NumerarNcc(origen, nombres);
  }
  // The MP3 reduction trial stays offered: it also serves folders of MP3
  // files without an NCC.
  descomprimir_->setEnabled(menus.descomprimir);
  if (lista_->count() > 0) {
    std::vector<std::string> lineas;
    for (int i = 0; i < lista_->count(); ++i) lineas.push_back(lista_->item(i)->text().toStdString());
    const int linea = LineaPorOrigen(menus.daisy, lista_->currentRow(), LineaDeVozPorDefecto(lineas));
    if (linea >= 0 && linea != lista_->currentRow() && linea < lista_->count()) lista_->setCurrentRow(linea);
    const std::string caption = CaptionPorLinea(lista_->currentRow(), windowTitle().toStdString());
    if (caption != windowTitle().toStdString()) setWindowTitle(QString::fromStdString(caption));
  }
  if (archivos_nuevos_.Buscar()) RescatarDescargas();
}

// The offer of the archives downloaded into the documents folder; the
// watch waits while it runs.
void MainWindow::RescatarDescargas() {
  EntornoRescate entorno;
  entorno.dialogs = dialogs_.get();
  entorno.ruta_ajustes = servicios_.ruta_ajustes;
  entorno.folders = folders_;
  entorno.catalogo = layout_.catalogo;
  entorno.subcarpeta_en_destino = ajustes_.SubcarpetaEnDestino;
  entorno.mover_comprimidos = ajustes_.MoverComprimidos;
  entorno.mover = [this](const std::string& desde, const std::string& hacia) {
    OperacionArchivos(*operaciones_, kMover, platform::JoinPath(desde, "*.*"), hacia);
  };
  entorno.tras_copia = [this](const std::string& copia, DestinoRescate destino) {
    if (destino == DestinoRescate::kOrigen) return;
    if (destino == DestinoRescate::kCatalogo) {
      InformarNoDescomprimidos(servicios_, DescomprimirLibros(servicios_, {copia}, false));
      return;
    }
    // Every archive waiting in the library, the new one among them.
    DescomprimirEnBiblioteca();
    AbrirLibroRescatado();
  };
  CamposRescate campos;
  campos.origen = origen_->text().toStdString();
  campos.solo_lectura = origen_->isReadOnly() && destino_->isReadOnly();
  campos.daisy_instantaneo = ajustes_.IniciarEnDaisyInstantaneo == 1 || (daisy_memo_ && daisy_memo_->hasFocus());
  // In the instant reading mode the reader is taken back to its field.
  if (campos.daisy_instantaneo && daisy_memo_ && daisy_memo_->isVisible()) daisy_memo_->setFocus();
  vigilancia_->stop();
  RunHandler(*dialogs_, [&] { RescatarComprimidos(entorno, campos); });
  vigilancia_->start();
}

// The library's list rebuilt with the new book and the current book opened
// (its index built), but not left playing.
void MainWindow::AbrirLibroRescatado() {
  if (!lectura_ || !apertura_) return;
  waiter_->Run([&] { lectura_->HacerListaLibrosDaisy(folders_.leer_daisy, ajustes_.UltLibDaisy); });
  if (lectura_->books().empty()) return;
  apertura_->AbrirLibro(windowTitle().toStdString());
  if (reproductor_) reproductor_->Close();
  DaisyTimer(false);
}

void MainWindow::DescomprimirEnBiblioteca() {
  const std::string biblioteca = apertura_ ? apertura_->servicios().biblioteca : folders_.leer_daisy;
  InformarNoDescomprimidos(servicios_, DescomprimirLibros(servicios_, ArchivosADescomprimir(biblioteca, ""), true));
}

// A DAISY CD not offered yet: asked once; Yes copies its root into a new
// library folder named after its title (whole or not at all) and builds
// the book's reading index.
void MainWindow::OfrecerCdDaisy() {
  if (!deteccion_cd_ || deteccion_cd_biblioteca_ != folders_.leer_daisy) {
    deteccion_cd_ = std::make_unique<DeteccionCd>(folders_.leer_daisy);
    deteccion_cd_biblioteca_ = folders_.leer_daisy;
  }
  const std::optional<CdDaisy> cd =
      deteccion_cd_->Buscar(platform::MountedVolumes(), [this](const platform::Volume& v) { return sonda_.Responde(v); });
  if (!cd) return;
  vigilancia_->stop();
  if (reproductor_) reproductor_->Stop();
  Question pregunta;
  pregunta.text = DeteccionCd::Pregunta(*cd);
  pregunta.buttons = Buttons::kYesNo;
  pregunta.icon = Icon::kWarning;
  pregunta.default_answer = Answer::kYes;
  if (dialogs_->Ask(pregunta) == Answer::kYes) RunHandler(*dialogs_, [&] { CopiarCdABiblioteca(*cd); });
  vigilancia_->start();
}

void MainWindow::CopiarCdABiblioteca(const CdDaisy& cd) {
  platform::MakeFolderPath(folders_.leer_daisy);
  std::string error;
  const std::string stage = platform::MakeStageFolder(folders_.leer_daisy, error);
  if (stage.empty()) throw OrbalineError("Error: " + error);
  const bool copiado = OperacionArchivos(*operaciones_, kCopiar, platform::JoinPath(cd.punto_montaje, "*.*"), stage);
  if (!copiado || platform::RenameNew(stage, cd.carpeta) != 0) {
    platform::RemoveTree(stage, {});
    return;
  }
  if (!lectura_) return;
  lectura_->HacerListaLibrosDaisy(folders_.leer_daisy, 0);
  const std::vector<std::string>& libros = lectura_->books();
  for (size_t i = 0; i < libros.size(); ++i) {
    if (platform::DirectoryOf(libros[i]) != cd.carpeta + "/") continue;
    lectura_->set_current_book(static_cast<int>(i));
    daisy::OpenHooks hooks;
    hooks.tone = [this](double hz) { cues_->Tone(audio::CueKind::kProgress, ajustes_.SonDef, hz); };
    hooks.history_path = history_path_;
    hooks.caption = windowTitle().toStdString();
    try {
      waiter_->Run([&] { lectura_->CrearEstructuraLibroDaisy(hooks); });
    } catch (const daisy::DaisyError& e) {
      throw OrbalineError(e.what());
    }
    break;
  }
}

}  // namespace app
