// Opening a book of the instant DAISY reading mode: the reading state
// (daisy/reading_state.h) loads or builds the book's index, and this unit
// plays what it answers on the reading player.
//
// AbrirLibro opens the current book (`CrearEstructuraLibroDaisy`): the file
// open is closed first; the index is loaded from info_di, or built there with
// the rising progress tone; an information message the build leaves is
// shown; then the resume clip's file plays from its start in the index, at
// the book's `Volumen` (a stored level outside 1..10 plays at 10), and the
// state timer is asked to run. With no file to play: the negative cue, the
// timer stopped. The folder walk and the build run through the waiter, so
// the window keeps painting; a book that cannot get its info folder fails
// with an OrbalineError carrying the reading state's message.
//
// PrimeraTecla is the start of every command key of the reading field: when
// the library's book list is empty (or archives wait in the library and an
// unpacker is given), the list is rebuilt, the book `UltLibDaisy` names is
// opened and the key does nothing else. A library still without books gives
// the negative cue.
//
// Knows no widgets: the window hands the state timer in as a callback.
#pragma once

#include <functional>
#include <string>

#include "app/core/background_wait.h"
#include "app/core/dialogs.h"
#include "audio/cues.h"
#include "audio/daisy_player.h"
#include "daisy/reading_state.h"

namespace app {

struct ServiciosLectura {
  Dialogs& dialogs;
  audio::Cues& cues;
  BackgroundWaiter& waiter;
  audio::DaisyPlayer& player;
  // Runs (true: every 500 ms) or stops the state timer.
  std::function<void(bool)> temporizador;
  // Unpacks the archives of the library into it; none until archives are
  // handled.
  std::function<void()> descomprimir;
  std::string biblioteca;  // the instant-reading library folder
  std::string historial;   // the reading history file
  int forma_onda = 1;      // `SonDef`, for the build's progress tone
};

class AperturaDaisy {
 public:
  AperturaDaisy(daisy::ReadingState& estado, ServiciosLectura servicios)
      : estado_(estado), s_(std::move(servicios)) {}

  // `caption`: the window's caption, the reading history's value.
  void AbrirLibro(const std::string& caption);

  // True when the key was taken for opening the library (the command ends).
  bool PrimeraTecla(int ult_lib_daisy, const std::string& caption);

  ServiciosLectura& servicios() { return s_; }

 private:
  bool LibraryHoldsArchives() const;

  daisy::ReadingState& estado_;
  ServiciosLectura s_;
};

}  // namespace app
