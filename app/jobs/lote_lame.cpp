/*
 * Runs a batch of lame commands one after another under the modal progress window. Before each
 * item it labels the window's button and sounds the next progress tone. It then starts lame
 * through its own `Ejecutor` and waits for it on the waiter's worker. `InformarFallidos` turns the
 * collected failures into a negative cue and an error after the batch.
 */
#include "app/jobs/lote_lame.h"

#include "app/core/orbaline_error.h"
#include "app/jobs/ejecutor.h"
#include "app/jobs/progreso_modal.h"
#include "audio/progress_tone.h"
#include "platform/paths.h"

namespace app {

std::string ProgramaLame(const ServiciosTrabajo& servicios) {
  // A lame path found at start-up wins; otherwise "lame/lame" under the program folder is used.
  if (!servicios.programas.lame.empty()) return servicios.programas.lame;
  return platform::JoinPath(servicios.layout.otros_exe, "lame/lame");
}

std::string RegistroLame(const ServiciosTrabajo& servicios) {
  return platform::JoinPath(servicios.layout.temp, "lame.log");
}

ResultadoLote EjecutarLote(const ServiciosTrabajo& servicios, const std::vector<audio::ComandoLame>& comandos) {
  ResultadoLote resultado;
  // An empty batch opens no window and reports 0 runs.
  if (comandos.empty()) return resultado;
  const std::string registro = RegistroLame(servicios);
  const int forma = servicios.ajustes ? servicios.ajustes->SonDef : 1;
  const std::string total = std::to_string(comandos.size());

  // Closed however the batch ends, before any message.
  ProgresoModalAbierto ventana(servicios.progreso_modal, kTituloUsandoLame);
  Ejecutor ejecutor;
  audio::ProgressTone tono;
  // One program at a time, each waited for: the batch counts its own items,
  // so an encoder under another file name (not counted as a finished tool)
  // cannot make it run the same item again.
  for (size_t i = 0; i < comandos.size(); ++i) {
    const audio::ComandoLame& comando = comandos[i];
    ventana.Boton(std::to_string(i + 1) + " de " + total);
    servicios.cues->Tone(audio::CueKind::kProgress, forma, tono.Next());
    const audio::LameTraducido lame = audio::TraducirLame(comando, registro);
    try {
      ejecutor.ExecuteClick(lame.spec);
    } catch (const OrbalineError&) {
      // The start error is replaced by one naming the command line. `ventana` closes during
      // unwinding, before anyone shows the message.
      throw OrbalineError(kErrorAlEjecutar + comando.Linea());
    }
    FinDePrograma fin;
    // `fin` is filled by reference on the worker, and `Run` returns only after the wait ends.
    servicios.waiter->Run([&] { fin = ejecutor.Esperar(); });
    // Success is judged by `ConcluirLame` from the exit code; only the input's file name is kept.
    if (!audio::ConcluirLame(lame, fin.codigo)) resultado.fallidos.push_back(platform::FileNameOf(comando.entrada));
  }
  // Reached only when every command started, so this equals the command count.
  resultado.terminados = static_cast<int>(comandos.size());
  return resultado;
}

std::string MensajeFallidos(const std::vector<std::string>& nombres) {
  std::string texto = "Error: no se pudieron convertir " + std::to_string(nombres.size()) + " archivos:";
  for (const std::string& nombre : nombres) texto += "\r\n" + nombre;
  return texto;
}

void InformarFallidos(const ServiciosTrabajo& servicios, const ResultadoLote& resultado) {
  if (resultado.fallidos.empty()) return;
  // The cue sounds before the throw, so it plays even though the caller's flow stops here.
  servicios.cues->Negative();
  throw OrbalineError(MensajeFallidos(resultado.fallidos));
}

}  // namespace app
