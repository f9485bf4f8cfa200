// A batch of lame runs: the reduction of MP3 files, its trial and the sound
// format change all hand their commands here. One lame runs at a time; the
// moment it ends (the wait wakes at the end, not at the next tick) its
// result is checked and the next starts. Before each item the modal
// progress window's button reads "i de n" and the rising progress tone
// sounds (170 Hz first, a quarter semitone higher each item).
//
// Every item whose lame fails (exit status not 0, no output, or a cut one)
// is recorded; lame writes "<output>.part", renamed over the output only
// once whole (audio/lame_command.h), so a failure never leaves a cut file
// nor spoils a file of that name.
//
// The batch has its own program watch, whose finished-tools counter is the
// index of the next item. Each wait runs on a worker through the job
// waiter: the window keeps painting, its input held back.
//
// Threads: called on the user interface thread, which also shows the
// window and plays the tones; only the waits run on the worker.
#pragma once

#include <string>
#include <vector>

#include "app/jobs/servicios.h"
#include "audio/lame_command.h"

namespace app {

// The caption of the progress window while lame works.
inline constexpr char kTituloUsandoLame[] = "ORBALINE - [Usando LAME]";

struct ResultadoLote {
  int terminados = 0;                 // lame runs that ended
  std::vector<std::string> fallidos;  // file names of the inputs that failed
};

// lame as found at start-up; when none was found, the program folder's own
// place for it (so that starting it fails naming the command).
std::string ProgramaLame(const ServiciosTrabajo& servicios);

// Temp/lame.log: lame's messages of the last run.
std::string RegistroLame(const ServiciosTrabajo& servicios);

// Runs the commands in order with the progress window shown. A command that
// cannot be started ends the batch: the window is closed first, then
// OrbalineError "Error al ejecutar " + its command line is raised.
ResultadoLote EjecutarLote(const ServiciosTrabajo& servicios, const std::vector<audio::ComandoLame>& comandos);

// "Error: no se pudieron convertir 2 archivos:\r\na.mp3\r\nb.mp3".
std::string MensajeFallidos(const std::vector<std::string>& nombres);

// After a batch with failures: the negative cue, then OrbalineError with
// MensajeFallidos. Nothing failed: nothing happens.
void InformarFallidos(const ServiciosTrabajo& servicios, const ResultadoLote& resultado);

}  // namespace app
