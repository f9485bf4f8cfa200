// The program's main window, titled "ORBALINE": the origin and destination
// fields, the conversion list under "&Convertir", the button "C&onvertir",
// the menus, and the four timers that carry long work between events. It
// holds the program-wide parts the handlers share: the start-up rules, the
// loaded settings record, the cue service following it, the one dialog
// interface (Qt windows, or scripted answers when ORBALINE_ANSWERS is set)
// and the conversion button's dispatch.
//
// Widgets only wire: FormCreate applies the plan the start-up rules answer,
// the button and the copy timer hand a Ventana record to the dispatch and
// show it again; every command runs through RunHandler.
//
// Everything here is made once, in the constructor; "Actualizar" (F5) runs
// the start-up sequence again and refills what exists (the list, the fields,
// the menus), so nothing is made twice.
#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/catalogo/comandos.h"
#include "app/core/dialogs.h"
#include "app/daisy/apertura_daisy.h"
#include "app/daisy/teclas_daisy.h"
#include "app/dispatch/despacho.h"
#include "app/dispatch/ventana.h"
#include "app/dispatch/work.h"
#include "app/files/operacion_archivos.h"
#include "app/files/progress_window.h"
#include "app/jobs/conversor_voz.h"
#include "app/jobs/deteccion.h"
#include "app/jobs/rescate.h"
#include "app/jobs/servicios.h"
#include "app/settings/ajustes.h"
#include "app/startup/startup.h"
#include "audio/cue_service.h"
#include "audio/voice_settings.h"

class QAction;
class QShortcut;
class QKeyEvent;
class QPlainTextEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;

namespace app {

class VentanaProgresoModal;
class LugaresVentana;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `plan` is the first creation's, made by `startup` before the window (a
  // command-line mode never gets this far). `trabajos` are the conversions
  // the button hands its work to; the program's own (TrabajosOrbaline) when
  // none are given.
  MainWindow(std::unique_ptr<Startup> startup, CreationPlan plan, std::unique_ptr<Trabajos> trabajos = nullptr,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  // "Actualizar": the start-up sequence again on the living window.
  void Actualizar();

  // The grouped menus, in menu-bar order; the older layout puts every
  // command into one menu, in this order too.
  enum class Menu { kArchivo, kCarpetas, kTexto, kSonido, kDaisy, kOpciones, kAyuda };
  // Files `action` (owned by the window) under `menu`, after those already
  // there; a separator first when `separated`. Commands are added once, in
  // the constructor; every menu rebuild shows them again.
  void AddCommand(Menu menu, QAction* action, bool separated = false);

  // Switches the computer off at the end of a copy when "Apagar equipo al
  // terminar" is checked: true when the system took the request. The
  // platform's shutdown unless replaced (tests record the call instead).
  void SetApagarEquipo(std::function<bool()> apagar) { apagar_equipo_ = std::move(apagar); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class LugaresVentana;  // origin and destination commands (main_window_places.cpp)

  void BuildControls();
  void BuildActions();
  void SetCaption(const std::string& caption);
  void BuildMenus(bool flat);
  void BuildTimers();
  void ApplyPlan(CreationPlan plan);
  void RefreshJobServices(const CreationPlan& plan);
  void MakeDispatch(bool lame_disponible);
  CarpetasDeTrabajo WorkingFolders() const;

  // The dispatch works on a copy of the controls' state.
  Ventana ReadVentana() const;
  void ShowVentana(const Ventana& ventana);

  void ConvertirClick();
  void CopyTick();
  // The device watch and the unpack command (main_window_deteccion.cpp).
  void BuildDeteccionCommands();
  void AutoDeteccion();
  void RescatarDescargas();
  void OfrecerCdDaisy();
  void CopiarCdABiblioteca(const CdDaisy& cd);
  // The library's archives, each unpacked into its own folder.
  void DescomprimirEnBiblioteca();
  void AbrirLibroRescatado();
  void ApagarClick(bool checked);
  void ConfiguracionClick();
  void SonidosClick();
  void FormDestroy();

  // The DAISY CD copy and the instant reading field (main_window_daisy.cpp).
  void BuildDaisyCommands();
  // The keep-names mode of DAISY books to MP3 (main_window_daisy_mp3.cpp).
  void BuildDaisyMp3Commands();
  void CortarClips1Click();
  void ConservarNombres1Click();
  void ApplyDaisyPlan(const CreationPlan& plan);
  void DaisyTimer(bool on);
  ShutdownState DaisyShutdownState() const;
  void CopiarCDDaisyEnOrigenClick();
  void OpcionesDaisy1KeyUp(QKeyEvent* key);
  // Ctrl+C in the reading field: the book authoring window (main_window_crear_daisy.cpp).
  void CrearNuevoLibroDaisy();
  void BuildPlacesCommands();
  void DropPlacesCommands();

  // Conversion to ANSI text of the origin (main_window_ansi.cpp).
  void BuildAnsiCommands();
  void TextoAANSIClick();

  // Reduction and heading marks of the origin's texts (main_window_reducir.cpp).
  void BuildReducirCommands();
  void ReducirTamTxt1Click();
  void MarcarTitulares1Click();

  // The file viewer and its help mode (main_window_visor.cpp).
  void BuildVisorCommands();
  void VArchOrClick(bool ayuda);

  // Braille code of the origin and its page width (main_window_braille.cpp).
  void BuildBrailleCommands();
  void TextoABrailleClick();
  void ConversionBraille1Click();

  // MP3 reduction, its trial, the sound format change and the reading time
  // (main_window_sound.cpp).
  void BuildSoundCommands();
  void ReducirTamMP3Click();
  void PruebaReduccion1Click();
  void CambiarFormatoSonidoClick();
  void TSClick();

  // The catalogue search and the library service (main_window_catalogo.cpp).
  void BuildCatalogoCommands();
  EntornoCatalogo EntornoDeCatalogo();
  void BuscarEnCatalogosClick();

  // Book groups and the space report (main_window_grupos.cpp).
  void BuildGruposCommands();
  struct LibroYCuota {
    std::string origen, destino, titulo;
    uint64_t bytes = 0, libres = 0;
  };
  LibroYCuota LibroDeOrigen();
  void AnadirAGrupo();
  void VerGrupos();
  void DatosEspacio();

  // "Eliminar archivos" (main_window_eliminar.cpp).
  void BuildEliminarCommands();
  struct EntornoLugares EntornoDeEliminar();
  void EliminarEnOrigen();
  void EliminarEnDestino();
  void EliminarMp3EnDestino();
  // "Demos para Origen" and "Ayuda (HLP)" (main_window_demos.cpp).
  void BuildDemosCommands();
  void AyudaHlp();

  // Text to speech (main_window_voice.cpp).
  void BuildVoiceCommands();
  void LeerAjustesVoz();
  void TiposCopia1KeyUp(QKeyEvent* key);
  // The system's voices as the conversion list names them (none when
  // espeak-ng cannot start).
  std::vector<std::string> VocesDelSistema() const;

  std::unique_ptr<Startup> startup_;
  ProgramLayout layout_;
  UserFolders folders_;
  Ajustes ajustes_;
  std::string languages_;
  std::string history_path_;
  std::unique_ptr<Dialogs> dialogs_;
  std::unique_ptr<audio::CueService> cues_;
  std::unique_ptr<BackgroundWaiter> waiter_;
  ProgressWindow* progreso_ = nullptr;  // shown while files are copied, moved or deleted
  std::unique_ptr<FileOperationServices> operaciones_;
  ServiciosTrabajo servicios_;  // what the jobs use; refreshed by every plan
  std::unique_ptr<Trabajos> trabajos_;
  std::unique_ptr<Despacho> despacho_;

  QLabel* origen_label_ = nullptr;
  QLineEdit* origen_ = nullptr;
  QLabel* destino_label_ = nullptr;
  QLineEdit* destino_ = nullptr;
  QLabel* lista_label_ = nullptr;
  QListWidget* lista_ = nullptr;
  QPushButton* boton_ = nullptr;
  // The destination the program last showed; a check that finds the
  // reader's new one unusable puts it back.
  std::string destino_anterior_;
  std::string titulo_libro_;
  std::vector<std::string> mensajes_pendientes_;

  QAction* actualizar_ = nullptr;
  QAction* configuracion_ = nullptr;
  QAction* sonidos_ = nullptr;
  QAction* apagar_ = nullptr;
  std::function<bool()> apagar_equipo_;
  QAction* salir_ = nullptr;
  struct Command {
    Menu menu;
    QAction* action;
    bool separated;
  };
  std::vector<Command> commands_;
  std::vector<QMenu*> menus_;

  QAction* reducir_mp3_ = nullptr;
  QAction* prueba_reduccion_ = nullptr;  // the device watch may turn it off
  QAction* formato_sonido_ = nullptr;
  QAction* tiempo_sonido_ = nullptr;
  QTimer* vigilancia_ = nullptr;  // device watch, 2000 ms
  QTimer* copia_ = nullptr;       // copy loop and the like, 200 ms
  QTimer* conversor_ = nullptr;   // converter watch, 200 ms
  QTimer* daisy_ = nullptr;       // DAISY state: 500 ms while a book plays
  QAction* copiar_cd_ = nullptr;
  QAction* conservar_nombres_ = nullptr;  // "Conservar nombre de MP3"
  QAction* cortar_clips_ = nullptr;       // CortarClipsDaisy
  QLabel* daisy_label_ = nullptr;
  QPlainTextEdit* daisy_memo_ = nullptr;  // "DAISY instantáneo"
  // The instant reading mode: its player, its state and the opening of its
  // books (made with the first plan, destroyed in this order's reverse).
  std::unique_ptr<audio::DaisyPlayer> reproductor_;
  std::unique_ptr<daisy::ReadingState> lectura_;
  std::unique_ptr<AperturaDaisy> apertura_;
  std::unique_ptr<TeclasDaisy> teclas_daisy_;  // its keys and its state tick
  // The program watch the converter-watch timer ticks, and the modal window
  // of tool batches; both handed to the jobs.
  std::unique_ptr<Ejecutor> ejecutor_;
  VentanaProgresoModal* progreso_modal_ = nullptr;
  QAction* texto_a_ansi_ = nullptr;
  // The copy timer's one tick function at a time; empty when idle.
  std::function<void()> copy_tick_;
  bool destroyed_ = false;
  LugaresVentana* lugares_ = nullptr;  // owned by the window
  // Text to speech: the voice settings, the converter's job (made last,
  // gone first: it stops a converter still running through the watch), and
  // Escape while the converter runs.
  audio::AjustesVoz voz_;
  std::unique_ptr<ConversorVoz> conversor_voz_;
  QShortcut* detener_voz_ = nullptr;
  // The device watch: the documents folder's archives, and the DAISY CDs
  // offered this run (for the library they were looked up against).
  ArchivosNuevos archivos_nuevos_;  // listed again by every plan
  bool oferta_pendiente_ = false;   // the downloads' offer waits for the next tick
  QAction* descomprimir_ = nullptr;  // enabled by the watch
  std::unique_ptr<DeteccionCd> deteccion_cd_;
  SondaVolumenes sonda_;  // network volumes probed for the CD offer
  std::string deteccion_cd_biblioteca_;
};

}  // namespace app
