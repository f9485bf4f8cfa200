/*
 * The program's main window holds origin and destination fields, a conversion list and one button,
 * with commands gathered into menus and timers that drive detection, copying and the converter.
 * The constructor builds widgets, actions and timers. ApplyPlan then loads a start-up plan into
 * the settings, cues, job services and dispatcher, and Actualizar reruns start-up and applies the
 * new plan. Clicks and ticks read the widgets into a Ventana and hand it to the dispatcher through
 * RunHandler; ShowVentana writes the result back, including whether the copy timer keeps ticking.
 * FormDestroy, reached on close or destruction, stops the timers, halts a copy and saves settings
 * once.
 */
#include "app/window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <utility>

#include "app/core/background_wait.h"
#include "app/dialogs/dialogs_factory.h"
#include "app/dispatch/conversion_list.h"
#include "app/files/event_loop_waiter.h"
#include "app/jobs/trabajos_orbaline.h"
#include "app/settings/config_dialog.h"
#include "app/settings/sounds_dialog.h"
#include "app/window/cue_settings.h"
#include "app/window/handler.h"
#include "app/window/ventana_progreso_modal.h"
#include "platform/power_off.h"

namespace app {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// Adds a trailing "/" unless one is already there or the folder is empty: "/tmp/orb" becomes
// "/tmp/orb/", and "" stays "".
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

// A caller may supply its own Trabajos; otherwise a TrabajosOrbaline is made over servicios_,
// which RefreshJobServices fills in during ApplyPlan. operaciones_ is built from *dialogs_,
// *waiter_ and *progreso_, so it needs those three set up before it.
MainWindow::MainWindow(std::unique_ptr<Startup> startup, CreationPlan plan, std::unique_ptr<Trabajos> trabajos,
                       QWidget* parent)
    : QMainWindow(parent),
      startup_(std::move(startup)),
      history_path_(startup_->environment().history_path),
      dialogs_(MakeDialogs(this)),
      waiter_(std::make_unique<EventLoopWaiter>()),
      progreso_(new ProgressWindow(this)),
      operaciones_(std::make_unique<FileOperationServices>(FileOperationServices{*dialogs_, *waiter_, *progreso_})),
      trabajos_(trabajos ? std::move(trabajos) : std::make_unique<TrabajosOrbaline>(servicios_)) {
  setWindowTitle("ORBALINE");
  setAccessibleName("ORBALINE");
  BuildControls();
  BuildActions();
  BuildTimers();
  // ApplyPlan comes last because it needs the widgets, the commands BuildMenus places, and the
  // ejecutor and modal progress window that BuildTimers makes.
  ApplyPlan(std::move(plan));
  resize(640, 420);
}

MainWindow::~MainWindow() {
  // After closeEvent this returns at once, guarded by destroyed_.
  FormDestroy();
  // The origin and destination commands watch the fields' events: they go
  // while the window is whole, before its widgets are torn down.
  DropPlacesCommands();
}

void MainWindow::BuildControls() {
  auto* central = new QWidget(this);
  auto* grid = new QGridLayout(central);

  origen_label_ = new QLabel("O&rigen:", central);
  origen_ = new QLineEdit(central);
  origen_->setAccessibleName("Origen");
  origen_label_->setBuddy(origen_);

  destino_label_ = new QLabel("&Destino:", central);
  destino_ = new QLineEdit(central);
  destino_->setAccessibleName("Destino");
  destino_label_->setBuddy(destino_);

  lista_label_ = new QLabel("&Convertir", central);
  lista_ = new QListWidget(central);
  lista_->setAccessibleName("Convertir");
  lista_label_->setBuddy(lista_);

  boton_ = new QPushButton(central);
  // The caption goes through SetCaption, the same path servicios_.caption_boton uses.
  SetCaption(kCaptionConvertir);
  boton_->setAccessibleName("Convertir");
  connect(boton_, &QPushButton::clicked, this, &MainWindow::ConvertirClick);

  grid->addWidget(origen_label_, 0, 0);
  grid->addWidget(origen_, 0, 1);
  grid->addWidget(destino_label_, 1, 0);
  grid->addWidget(destino_, 1, 1);
  grid->addWidget(lista_label_, 2, 0, Qt::AlignTop);
  grid->addWidget(lista_, 2, 1);
  grid->addWidget(boton_, 3, 1);
  setCentralWidget(central);
  // Tab runs origin, destination, list, then button.
  setTabOrder(origen_, destino_);
  setTabOrder(destino_, lista_);
  setTabOrder(lista_, boton_);
}

// The caption's "&o" gives the button Alt+O ("C&onvertir"); the menus keep
// clear of that key.
void MainWindow::SetCaption(const std::string& caption) { boton_->setText(Q(caption)); }

void MainWindow::BuildActions() {
  actualizar_ = new QAction("&Actualizar", this);
  actualizar_->setShortcut(QKeySequence(Qt::Key_F5));
  connect(actualizar_, &QAction::triggered, this, &MainWindow::Actualizar);

  configuracion_ = new QAction("&Configuración de ORBALINE...", this);
  configuracion_->setShortcut(QKeySequence("Ctrl+Shift+C"));
  connect(configuracion_, &QAction::triggered, this, &MainWindow::ConfiguracionClick);

  sonidos_ = new QAction("&Sonidos para ORBALINE...", this);
  sonidos_->setShortcut(QKeySequence("Ctrl+Shift+S"));
  connect(sonidos_, &QAction::triggered, this, &MainWindow::SonidosClick);

  apagar_ = new QAction("Apagar e&quipo al terminar", this);
  apagar_->setCheckable(true);
  // Toggling only sounds a cue; ReadVentana reads the checked state into apagar_al_terminar.
  connect(apagar_, &QAction::toggled, this, &MainWindow::ApagarClick);

  salir_ = new QAction("&Salir", this);
  salir_->setShortcut(QKeySequence::Quit);
  // Closing goes through closeEvent, and so through FormDestroy.
  connect(salir_, &QAction::triggered, this, &QWidget::close);

  // Commands are only recorded here; BuildMenus places them when ApplyPlan runs, and a true third
  // argument asks for a separator before the command.
  AddCommand(Menu::kArchivo, actualizar_);
  AddCommand(Menu::kArchivo, salir_, true);
  AddCommand(Menu::kOpciones, configuracion_);
  AddCommand(Menu::kOpciones, sonidos_);
  AddCommand(Menu::kOpciones, apagar_, true);
  BuildDaisyCommands();
  BuildDaisyMp3Commands();
  BuildAnsiCommands();
  BuildReducirCommands();
  BuildVisorCommands();
  BuildBrailleCommands();
  BuildPlacesCommands();
  BuildSoundCommands();
  BuildVoiceCommands();
  BuildDeteccionCommands();
  BuildCatalogoCommands();
  BuildGruposCommands();
  BuildEliminarCommands();
  BuildDemosCommands();
}

void MainWindow::AddCommand(Menu menu, QAction* action, bool separated) {
  // Registration order is the order the commands take within each menu.
  commands_.push_back({menu, action, separated});
}

// The grouped menus, or (`MenuPrincipal` set) the older layout: one menu
// holding the same commands.
void MainWindow::BuildMenus(bool flat) {
  // Menus are rebuilt on every plan, so Actualizar can switch layouts; the actions belong to the
  // window, so deleting the old menus leaves them alive.
  for (QMenu* menu : menus_) delete menu;
  menus_.clear();
  menuBar()->clear();
  menuBar()->setAccessibleName("Menú principal");

  auto add_menu = [this](const char* title, const char* name) {
    QMenu* menu = menuBar()->addMenu(title);
    menu->setAccessibleName(name);
    menus_.push_back(menu);
    return menu;
  };
  struct Group {
    Menu menu;
    const char* title;
    const char* name;
  };
  // Mnemonics keep clear of the button's Alt+O.
  static const Group kGroups[] = {
      {Menu::kArchivo, "&Archivo", "Archivo"},    {Menu::kCarpetas, "&Carpetas", "Carpetas"},
      {Menu::kTexto, "&Texto", "Texto"},          {Menu::kSonido, "&Sonido", "Sonido"},
      {Menu::kDaisy, "Da&isy", "Daisy"},          {Menu::kOpciones, "O&pciones", "Opciones"},
      {Menu::kAyuda, "A&yuda", "Ayuda"},
  };
  if (flat) {
    // The older menu: every command in group order, "Salir" last.
    QMenu* menu = add_menu("&Menú", "Menú");
    // Groups are the outer loop and commands the inner one, so commands come in group order, then
    // in registration order within a group.
    for (const Group& group : kGroups)
      for (const Command& command : commands_)
        if (command.menu == group.menu && command.action != salir_) menu->addAction(command.action);
    menu->addSeparator();
    menu->addAction(salir_);
    return;
  }
  // A group's menu is made only at its first command, so a group with no commands gets no menu.
  for (const Group& group : kGroups) {
    QMenu* menu = nullptr;
    for (const Command& command : commands_) {
      if (command.menu != group.menu) continue;
      if (!menu) menu = add_menu(group.title, group.name);
      // No menu opens with a separator, even when its first command is marked separated.
      if (command.separated && !menu->isEmpty()) menu->addSeparator();
      menu->addAction(command.action);
    }
  }
}

void MainWindow::BuildTimers() {
  auto make = [this](int interval) {
    auto* timer = new QTimer(this);
    timer->setInterval(interval);
    return timer;
  };
  // The watch ticks every 2000 ms, the copy and converter timers every 200 ms and the Daisy timer
  // every 50 ms; only the watch starts here.
  vigilancia_ = make(2000);
  connect(vigilancia_, &QTimer::timeout, this, &MainWindow::AutoDeteccion);
  copia_ = make(200);
  connect(copia_, &QTimer::timeout, this, &MainWindow::CopyTick);
  conversor_ = make(200);
  // Armed and disarmed by the watch, which may be ended on a worker: the
  // timer itself is always touched on this thread.
  ejecutor_ = std::make_unique<Ejecutor>([this](bool armado) {
    // With conversor_ as context, a call made from a worker is queued to the timer's thread.
    QMetaObject::invokeMethod(conversor_, [this, armado] { armado ? conversor_->start() : conversor_->stop(); });
  });
  connect(conversor_, &QTimer::timeout, this, [this] {
    if (WaitUnderWay()) return;
    RunHandler(*dialogs_, [&] {
      // The timer stops once Repetir1 returns false; a step that throws shows its box and leaves
      // the timer running.
      if (!ejecutor_->Repetir1()) conversor_->stop();
    });
  });
  progreso_modal_ = new VentanaProgresoModal(this);
  daisy_ = make(50);
  vigilancia_->start();
}

CarpetasDeTrabajo MainWindow::WorkingFolders() const {
  // Each working folder ends in "/", as Despacho receives them.
  return {WithSlash(layout_.temp), WithSlash(layout_.prb_red), WithSlash(layout_.tmp3_temp)};
}

void MainWindow::MakeDispatch(bool lame_disponible) {
  // Made only once, from the first plan, because ApplyPlan skips it afterwards; the folders and
  // lame_disponible given here stay those of that plan.
  despacho_ = std::make_unique<Despacho>(EntornoDespacho{
      .dialogs = *dialogs_,
      .cues = *cues_,
      .waiter = *waiter_,
      .trabajos = *trabajos_,
      .ajustes = ajustes_,
      .operaciones = operaciones_.get(),
      .ruta_ajustes = startup_->environment().settings_path,
      .ruta_historial = history_path_,
      .carpetas = WorkingFolders(),
      .origen_libros_daisy = folders_.libros_daisy,
      .origen_libros_texto = folders_.libros_texto,
      .lame_disponible = lame_disponible,
      // Asked on a worker, as an authentication agent may ask first; a
      // refusal is heard.
      .apagar_equipo =
          [this] {
            bool apagado = false;
            // apagar_equipo_, when set, stands in place of platform::PowerOff; either one runs
            // through waiter_.
            waiter_->Run([&] { apagado = apagar_equipo_ ? apagar_equipo_() : platform::PowerOff(); });
            // A refusal or failure to power off sounds the negative cue.
            if (!apagado) cues_->Negative();
          },
      .tipo_de_unidad = {},
  });
}

void MainWindow::RefreshJobServices(const CreationPlan& plan) {
  // Repointed on every plan, so jobs use the window's current services, layout and folders.
  servicios_.dialogs = dialogs_.get();
  servicios_.cues = cues_.get();
  servicios_.waiter = waiter_.get();
  servicios_.ajustes = &ajustes_;
  servicios_.ruta_ajustes = startup_->environment().settings_path;
  servicios_.layout = plan.layout;
  servicios_.folders = plan.folders;
  servicios_.programas = plan.programs;
  servicios_.ejecutor = ejecutor_.get();
  servicios_.progreso_modal = progreso_modal_;
  servicios_.caption_boton = [this](const std::string& caption) { SetCaption(caption); };
  // Jobs change the button caption and the window title through these two callbacks.
  servicios_.caption_ventana = [this](const std::string& caption) { setWindowTitle(Q(caption)); };
}

void MainWindow::ApplyPlan(CreationPlan plan) {
  layout_ = plan.layout;
  folders_ = plan.folders;
  archivos_nuevos_.HacerLista(folders_.documents);
  oferta_pendiente_ = plan.offer_downloaded_archives;
  ajustes_ = std::move(plan.ajustes);
  // Runs only when the check item exists; the item follows the record's CortarClipsDaisy.
  if (cortar_clips_) cortar_clips_->setChecked(ajustes_.CortarClipsDaisy);
  languages_ = plan.languages;
  const audio::CueSettings cue_settings = CueSettingsFor(ajustes_, layout_.folder);
  // The first plan makes the cue service; later plans update it in place, so the references held
  // by despacho_ and servicios_ stay valid.
  if (cues_) {
    cues_->SetSettings(cue_settings);
  } else {
    cues_ = std::make_unique<audio::CueService>(cue_settings, [] { QApplication::beep(); });
  }
  RefreshJobServices(plan);
  // lame counts as available when the plan names a lame program.
  if (!despacho_) MakeDispatch(!plan.programs.lame.empty());
  // Set on every plan, because the record's wave form may have changed.
  despacho_->Copia().SetWaveForm(ajustes_.SonDef);

  // The fields and the list start over, unless a copy is under way: its
  // caption and its origin belong to the copy until it ends.
  if (!copy_tick_) {
    SetCaption(kCaptionConvertir);
    origen_->setText(Q(plan.origin));
    destino_->setText(Q(plan.destination));
    destino_anterior_ = plan.destination;
    lista_->clear();
    // The list is rebuilt from whether the converter is present and from the system voices, with
    // its first row selected.
    for (const std::string& line : ListaConversiones(plan.converter_present, VocesDelSistema())) lista_->addItem(Q(line));
    lista_->setCurrentRow(0);
    LeerAjustesVoz();
  }

  const DisplayPlan& display = plan.display;
  // Each label is shown and hidden together with its field.
  for (QWidget* w : {static_cast<QWidget*>(origen_label_), static_cast<QWidget*>(origen_)})
    w->setVisible(display.origen.visible);
  for (QWidget* w : {static_cast<QWidget*>(destino_label_), static_cast<QWidget*>(destino_)})
    w->setVisible(display.destino.visible);
  origen_->setReadOnly(display.origen.read_only);
  destino_->setReadOnly(display.destino.read_only);
  lista_label_->setVisible(display.tipos_copia_visible);
  lista_->setVisible(display.tipos_copia_visible);
  // Menus follow the record's MenuPrincipal; when it is set, the window gets the single flat menu.
  BuildMenus(ajustes_.MenuPrincipal);
  ApplyDaisyPlan(plan);

  // Start-up messages come last, once the window holds the new plan.
  for (const std::string& message : plan.messages) dialogs_->Inform(message);
}

void MainWindow::Actualizar() {
  // Start-up runs again with no arguments, and is told whether the window is already shown.
  RunHandler(*dialogs_, [&] { ApplyPlan(startup_->FormCreate({}, isVisible())); });
}

// Takes a snapshot of the window for the dispatcher, which works on the copy and gives it back
// through ShowVentana.
Ventana MainWindow::ReadVentana() const {
  Ventana ventana;
  ventana.origen = S(origen_->text());
  ventana.destino = S(destino_->text());
  ventana.destino_anterior = destino_anterior_;
  for (int i = 0; i < lista_->count(); ++i) ventana.lineas.push_back(S(lista_->item(i)->text()));
  ventana.linea = lista_->currentRow();
  ventana.boton = S(boton_->text());
  ventana.titulo = S(windowTitle());
  ventana.titulo_libro = titulo_libro_;
  ventana.vigilancia = vigilancia_->isActive();
  ventana.temporizador_copia = copia_->isActive();
  ventana.intervalo_copia = copia_->interval();
  ventana.apagar_al_terminar = apagar_->isChecked();
  ventana.mensajes_pendientes = mensajes_pendientes_;
  return ventana;
}

void MainWindow::ShowVentana(const Ventana& ventana) {
  // Texts are written only when they differ, so an unchanged field is left as the reader has it.
  if (S(origen_->text()) != ventana.origen) origen_->setText(Q(ventana.origen));
  if (S(destino_->text()) != ventana.destino) destino_->setText(Q(ventana.destino));
  destino_anterior_ = ventana.destino;
  // A row outside the list, such as -1, leaves the selection as it is.
  if (ventana.linea >= 0 && ventana.linea < lista_->count()) lista_->setCurrentRow(ventana.linea);
  SetCaption(ventana.boton);
  setWindowTitle(Q(ventana.titulo));
  titulo_libro_ = ventana.titulo_libro;
  mensajes_pendientes_ = ventana.mensajes_pendientes;
  if (ventana.vigilancia != vigilancia_->isActive()) {
    if (ventana.vigilancia) vigilancia_->start(); else vigilancia_->stop();
  }
  copia_->setInterval(ventana.intervalo_copia);
  if (ventana.temporizador_copia) {
    // While the copy timer is on, each tick takes a fresh snapshot, copies, and shows the result.
    copy_tick_ = [this] {
      Ventana v = ReadVentana();
      // However the tick ends, the window shows what it left.
      struct Show {
        MainWindow* w;
        Ventana& v;
        // Runs however the closure leaves, even past an exception that RunHandler does not catch.
        ~Show() { w->ShowVentana(v); }
      } show{this, v};
      RunHandler(*dialogs_, [&] { despacho_->CopiarArchivos(v); });
    };
    // An active timer is not restarted, so its ticks keep their pace.
    if (!copia_->isActive()) copia_->start();
  } else {
    // Clearing copy_tick_ also frees ConvertirClick and lets ApplyPlan reset the fields again.
    copy_tick_ = nullptr;
    copia_->stop();
  }
  if (ventana.enfocar_boton) boton_->setFocus();
}

void MainWindow::ConvertirClick() {
  // One conversion at a time: a job's count on the button (" de ") too.
  if (copy_tick_ || boton_->text().contains(" de ")) return;
  Ventana ventana = ReadVentana();
  // A failure still falls through to ShowVentana, so whatever the dispatcher set in ventana before
  // failing is shown.
  RunHandler(*dialogs_, [&] { despacho_->CB1Click(ventana); });
  ShowVentana(ventana);
}

void MainWindow::CopyTick() {
  if (WaitUnderWay() || !copy_tick_) return;
  // The tick may stop the loop (and drop itself) while it runs.
  const std::function<void()> tick = copy_tick_;
  tick();
}

void MainWindow::ApagarClick(bool checked) {
  if (checked) {
    cues_->Affirmative();
  } else {
    cues_->Negative();
  }
}

void MainWindow::ConfiguracionClick() {
  RunHandler(*dialogs_, [&] {
    // Unlike SonidosClick, this leaves the cues as they were afterward.
    ConfigDialog dialog(ajustes_, startup_->environment().settings_path, *cues_, this);
    dialog.exec();
  });
}

void MainWindow::SonidosClick() {
  RunHandler(*dialogs_, [&] {
    SoundsDialog dialog(ajustes_, startup_->environment().settings_path, WithSlash(layout_.sonidos),
                        *cues_, this);
    dialog.exec();
    // Aceptar changed the record only; the cues follow it from now on.
    cues_->SetSettings(CueSettingsFor(ajustes_, layout_.folder));
    // The copy's wave form follows the record too.
    despacho_->Copia().SetWaveForm(ajustes_.SonDef);
  });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The close is always accepted; problems in FormDestroy only show an error box.
  FormDestroy();
  event->accept();
}

// A copy under way is cancelled first (its target left as it was), so the
// working folders are emptied under no copy.
void MainWindow::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // The timers stop first, so no tick runs into the teardown.
  for (QTimer* timer : {vigilancia_, copia_, conversor_, daisy_}) timer->stop();
  if (despacho_) {
    Ventana ventana = ReadVentana();
    despacho_->DetenerCopia(ventana, false);
    // With the copy stopped, CopyTick has no closure left to run.
    copy_tick_ = nullptr;
  }
  // Start-up's shutdown is given the Daisy state; a false result is reported as settings that
  // could not be saved, naming the settings path.
  if (!startup_->FormDestroy(DaisyShutdownState())) {
    dialogs_->ShowError("ORBALINE no pudo guardar su configuración en " + startup_->environment().settings_path +
                        ".");
  }
}

}  // namespace app
