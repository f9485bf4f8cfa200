// What every conversion job may use of the program: the one dialog
// interface, the cue service, the waiter that keeps the window alive while
// work runs on a worker thread, the settings record, the program folder's
// layout, the outside programs found at start-up, and two live captions
// (the button's "i de n" and the window's " - [Usando ...]"), which the
// window shows at once, during the job.
//
// The window fills it once and refreshes it on "Actualizar"; jobs keep a
// reference and never see a widget.
#pragma once

#include <functional>
#include <string>

#include "app/core/background_wait.h"
#include "app/core/dialogs.h"
#include "app/settings/ajustes.h"
#include "app/startup/program_layout.h"
#include "app/startup/startup.h"
#include "audio/cues.h"

namespace app {

struct ServiciosTrabajo {
  Dialogs* dialogs = nullptr;
  audio::Cues* cues = nullptr;
  BackgroundWaiter* waiter = nullptr;
  Ajustes* ajustes = nullptr;
  std::string ruta_ajustes;  // orbaline.ini
  ProgramLayout layout;
  UserFolders folders;
  OutsidePaths programas;
  // The button's caption ("3 de 12", then back to "C&onvertir").
  std::function<void(const std::string&)> caption_boton;
  // The window's caption ("ORBALINE - [Usando PdfToText]", then "ORBALINE").
  std::function<void(const std::string&)> caption_ventana;
};

}  // namespace app
