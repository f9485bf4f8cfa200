// orbaline: the program's entry. Runs the start-up sequence first; a
// command-line mode ("/ANSI", "/Daisy") then converts and ends the program
// without making a window (and without needing a display), any other start
// shows the main window.
#include <QApplication>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/core/background_wait.h"
#include "app/dialogs/dialogs_factory.h"
#include "app/dialogs/scripted_dialogs.h"
#include "app/dialogs/scroll_bar_names.h"
#include "app/dispatch/despacho.h"
#include "app/dispatch/work.h"
#include "app/files/file_progress.h"
#include "app/files/operacion_archivos.h"
#include "app/jobs/trabajos_orbaline.h"
#include "app/startup/startup.h"
#include "app/window/command_mode.h"
#include "app/window/cue_settings.h"
#include "app/window/main_window.h"
#include "audio/cue_service.h"
#include "platform/environment.h"

namespace {

bool Set(const char* name) {
  const std::optional<std::string> value = platform::EnvironmentValue(name);
  return value && !value->empty();
}

bool DisplayAvailable() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM"); }

void Beep() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

// A mode's boxes: scripted answers when given, the Qt boxes where there is a
// display, else each box takes its default (its text is on stderr).
int RunMode(int argc, char** argv, app::Startup& startup, const app::CreationPlan& plan) {
  std::unique_ptr<QApplication> application;
  std::unique_ptr<app::Dialogs> dialogs;
  if (Set("ORBALINE_ANSWERS")) {
    dialogs = app::MakeDialogs(nullptr);
  } else if (DisplayAvailable()) {
    application = std::make_unique<QApplication>(argc, argv);
    app::NameScrollBars(application.get());
    dialogs = app::MakeDialogs(nullptr);
  } else {
    dialogs = std::make_unique<app::ScriptedDialogs>(std::vector<std::string>{});
  }
  for (const std::string& message : plan.messages) {
    std::cerr << message << std::endl;
    dialogs->Inform(message);
  }

  app::Ajustes ajustes = plan.ajustes;
  audio::CueService cues(app::CueSettingsFor(ajustes, plan.layout.folder), Beep);
  app::JoiningWaiter waiter;
  app::Ejecutor ejecutor;
  app::ServiciosTrabajo servicios{
      .dialogs = dialogs.get(),
      .cues = &cues,
      .waiter = &waiter,
      .ajustes = &ajustes,
      .ruta_ajustes = startup.environment().settings_path,
      .layout = plan.layout,
      .folders = plan.folders,
      .programas = plan.programs,
      .ejecutor = &ejecutor,
      .progreso_modal = nullptr,
      .elegir_formato_sonido = {},
      .modo_daisy = plan.command.mode == app::StartMode::kDaisy,
      .caption_boton = [](const std::string&) {},
      .caption_ventana = [](const std::string&) {},
      .ofrecer_descargas = {},  // no device watch to offer them
  };
  app::TrabajosOrbaline trabajos(servicios);
  auto slash = [](std::string folder) { return folder.empty() || folder.back() == '/' ? folder : folder + "/"; };
  // A book on a CD is copied into the DAISY origin first, as in the window.
  app::NoProgress progress;
  const app::FileOperationServices operaciones{*dialogs, waiter, progress};
  app::Despacho despacho(app::EntornoDespacho{
      .dialogs = *dialogs,
      .cues = cues,
      .waiter = waiter,
      .trabajos = trabajos,
      .ajustes = ajustes,
      .operaciones = &operaciones,
      .ruta_ajustes = startup.environment().settings_path,
      .ruta_historial = startup.environment().history_path,
      .carpetas = {slash(plan.layout.temp), slash(plan.layout.prb_red), slash(plan.layout.tmp3_temp)},
      .origen_libros_daisy = plan.folders.libros_daisy,
      .origen_libros_texto = plan.folders.libros_texto,
      .apagar_equipo = {},  // no check item without a window
      .tipo_de_unidad = {},
  });

  const int status = app::RunCommandMode(
      plan, {despacho, trabajos, *dialogs, std::cerr,
             [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }});
  if (!startup.FormDestroy({}) && status == 0) return 1;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  auto startup = std::make_unique<app::Startup>(app::StartupEnvironment::FromProcess());
  app::CreationPlan plan = startup->FormCreate(arguments, false);
  if (plan.command.mode != app::StartMode::kNormal) return RunMode(argc, argv, *startup, plan);

  QApplication application(argc, argv);
  application.setApplicationName("orbaline");
  app::NameScrollBars(&application);
  app::MainWindow window(std::move(startup), std::move(plan));
  window.show();
  return application.exec();
}
