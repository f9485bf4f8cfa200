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
#include "app/jobs/ejecutor.h"
#include "app/jobs/progreso_modal.h"
#include "app/settings/ajustes.h"
#include "app/startup/program_layout.h"
#include "app/startup/startup.h"
#include "audio/cues.h"

namespace audio {
struct AjustesVoz;
}

namespace app {

class ConversorVoz;

struct ServiciosTrabajo {
  Dialogs* dialogs = nullptr;
  audio::Cues* cues = nullptr;
  BackgroundWaiter* waiter = nullptr;
  Ajustes* ajustes = nullptr;
  std::string ruta_ajustes;  // orbaline.ini
  ProgramLayout layout;
  UserFolders folders;
  OutsidePaths programas;
  // The program watch, one for the program: the window's converter-watch
  // timer ticks it (200 ms) while no wait is under way; a job running on a
  // worker waits for its programs with Esperar.
  Ejecutor* ejecutor = nullptr;
  // The modal window of tool batches ("ORBALINE - [Usando PdfToText]");
  // none in the command-line modes.
  ProgresoModal* progreso_modal = nullptr;
  // The sound format question ("Elija formatos en Tipo de Archivo"), opened
  // in the given folder: 1 WAV to MP3, 2 MP3 to WAV, 0 cancelled. None in
  // the command-line modes.
  std::function<int(const std::string& carpeta)> elegir_formato_sonido;
  // Text to speech: the reader's voice settings and the installed-language
  // list (" UK US SP "), both kept by the window, and the converter's job.
  audio::AjustesVoz* voz = nullptr;
  const std::string* idiomas = nullptr;
  ConversorVoz* conversor_voz = nullptr;
  // DAISY books to MP3: the menu's "Conservar nombre de MP3" (the audio
  // files' own names, with the NCC and SMIL files), and the "/Daisy" mode,
  // which asks nothing about the files already in the destination.
  bool conservar_nombres_mp3 = false;
  bool modo_daisy = false;
  // The button's caption ("3 de 12", then back to "C&onvertir").
  std::function<void(const std::string&)> caption_boton;
  // The window's caption ("ORBALINE - [Usando PdfToText]", then "ORBALINE").
  std::function<void(const std::string&)> caption_ventana;
  // Asks for the offer of the downloaded archives on the device watch's
  // next tick (after the work has ended).
  std::function<void()> ofrecer_descargas;
};

}  // namespace app
