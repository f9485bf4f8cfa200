// What the origin and destination commands use of the program: the one
// dialog interface, the cue service, the waiter that keeps the window alive
// while files are walked or copied, the file services, the settings record
// with its file, the working folders the checks know, the program folder,
// the mounted volumes and the button's caption. The window fills it; the
// commands never see a widget.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/core/background_wait.h"
#include "app/core/dialogs.h"
#include "app/dispatch/verificar.h"
#include "app/files/operacion_archivos.h"
#include "app/settings/ajustes.h"
#include "audio/cues.h"
#include "platform/volumes.h"

namespace app {

struct EntornoLugares {
  Dialogs& dialogs;
  audio::Cues& cues;
  BackgroundWaiter& waiter;
  FileOperationServices& operaciones;
  Ajustes& ajustes;
  std::string ruta_ajustes;      // orbaline.ini
  CarpetasDeTrabajo carpetas;
  std::string carpeta_programa;
  // The mounted volumes in table order (platform::MountedVolumes).
  std::function<std::vector<platform::Volume>()> volumenes = platform::MountedVolumes;
  // The button's caption ("37% /media/ana/LIBROS", then "C&onvertir").
  std::function<void(const std::string&)> caption_boton = [](const std::string&) {};
};

}  // namespace app
