// The text-to-speech job around the converter: `TextoAMp3` prepares the
// texts (texto_a_mp3.h) and starts the converter through the program watch
// with the button disabled; the converter's end puts "Mover" on the button
// and presses it, and "Mover" hands the converter's files to the copy loop
// (mover_vorandel.h). Also the spoken preview of a voice line, and the
// converter's stop (SIGINT on the reader's request, SIGTERM when the
// program closes).
//
// A converter that did not finish (a restore file left, an error line in
// its output, or ended by a signal) still has its files moved, but the
// origin's texts are kept and the reader is told why once the copy ends.
//
// What it does not know: widgets. The window gives it two hooks, one that
// enables or disables the button and one that presses "Mover".
//
// Threads: the user interface thread only; the end arrives from the
// window's converter-watch timer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dispatch/work.h"
#include "app/jobs/ejecutor.h"
#include "app/jobs/servicios.h"
#include "app/jobs/voz_sistema_trabajo.h"
#include "platform/process_starter.h"

namespace app {

inline constexpr char kVorandelNoTermino[] =
    "Error: Vorandel no terminó la conversión; se conservan los archivos de Origen.";
inline constexpr char kDetenerConversion[] = "¿Detener la conversión a voz?";

struct GanchosVoz {
  std::function<void(bool)> boton_habilitado;
  std::function<void()> pulsar_mover;
  // The conversion list's lines as the window shows them.
  std::function<std::vector<std::string>()> lineas;
  // A recording with a system voice has started: the copy timer is to call
  // TickGrabacion until it answers false.
  std::function<void()> grabar;
};

class ConversorVoz {
 public:
  ConversorVoz(const ServiciosTrabajo& servicios, GanchosVoz ganchos);
  ~ConversorVoz();  // a converter still running gets SIGTERM
  ConversorVoz(const ConversorVoz&) = delete;
  ConversorVoz& operator=(const ConversorVoz&) = delete;

  // The button with a voice line. While another program is watched the
  // job is refused with the negative cue (its end would be lost).
  void TextoAMp3(Trabajos& trabajos, const std::string& origen, const std::string& destino,
                 const std::string& linea);
  // "Mover": this job's files for the copy loop.
  ResultadoVoz Mover(const std::string& destino);

  // The converter of a job is running.
  bool Convirtiendo() const;
  // A recording with a system voice: one copy-timer tick; false once it
  // has ended (or failed: OrbalineError).
  bool TickGrabacion();
  bool Grabando() const { return grabacion_ != nullptr; }
  // Escape while converting: asks kDetenerConversion; Yes sends SIGINT.
  void PreguntarDetener();
  void Detener(int senal);

  // The spoken preview of a converter line: the sample text
  // accesori/txtamp3.txt in test mode, not waited for; the negative cue
  // when the sample text is missing.
  void VistaPrevia(const std::string& linea);
  // The preview of a system voice: the sample text spoken with `voz` at
  // `VelSapi5` into Temp/muestra.wav (on a worker, the window painting)
  // and played as a sound cue, cutting a preview still playing; the
  // negative cue without a sample text.
  void VistaPreviaDelSistema(int voz);

  // The converter's argument vector and environment for a job.
  platform::ProcessSpec OrdenDeTrabajo() const;

 private:
  void AlTerminar(const FinDePrograma& fin);
  std::string CarpetaVorandel() const;
  std::vector<std::string> Lineas() const;
  void GrabarConVozDelSistema(Trabajos& trabajos, const std::string& origen, const std::string& destino,
                              const std::string& linea);

  const ServiciosTrabajo& s_;
  GanchosVoz ganchos_;
  bool convirtiendo_ = false;
  // The job waiting for "Mover" (kept in memory: Temp is emptied first).
  std::vector<std::string> textos_;
  std::string titulo_;
  std::string subcarpeta_;
  bool incompleto_ = false;
  std::string linea_de_error_;  // the converter's "* ERRORE: " line
  platform::Process vista_previa_;
  std::unique_ptr<TrabajoVozSistema> grabacion_;
};

}  // namespace app
