/*
 * Starts one outside program at a time and watches for its end. The end is seen either by timer
 * ticks that call Repetir1 or by Esperar's blocking loop, which also calls Repetir1. Every end,
 * natural or forced by Detener, passes through Fin. Fin records the FinDePrograma, bumps the tool
 * counter, disarms the timer and then hands the end to the stored callback. inicios_ counts starts
 * so that Esperar can tell when that callback has launched the next program.
 */
#include "app/jobs/ejecutor.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>

#include "app/core/orbaline_error.h"
#include "platform/process_wait.h"

namespace app {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string LineaDeOrden(const std::vector<std::string>& argv) {
  std::string linea;
  for (const std::string& a : argv) {
    if (!linea.empty()) linea += ' ';
    // Only blanks and tabs trigger quoting; for example {"a b", ""} becomes "\"a b\" \"\"".
    const bool quote = a.empty() || a.find_first_of(" \t") != std::string::npos;
    linea += quote ? "\"" + a + "\"" : a;
  }
  return linea;
}

bool EsHerramientaContada(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  // find_last_of answers npos when there is no slash, and npos + 1 wraps to 0, so a bare name like
  // "LAME.EXE" is taken whole before lowering.
  std::string name = Lower(argv[0].substr(argv[0].find_last_of('/') + 1));
  // The size check keeps a name that is only ".exe" from being cut to empty; "lame.exe" (8
  // characters) becomes "lame".
  if (name.size() > 4 && name.ends_with(".exe")) name.resize(name.size() - 4);
  return name == "lame" || name == "unzip" || name == "unrar" || name == "unar" || name == "pdftotext";
}

void Ejecutor::ExecuteClick(const platform::ProcessSpec& spec, AlTerminar al_terminar) {
  // A new start overwrites the record of the one before.
  if (vigilando_ && reloj_) reloj_(false);
  vigilando_ = false;
  proceso_ = platform::Process();
  argv_ = spec.argv;
  linea_ = LineaDeOrden(spec.argv);
  al_terminar_ = std::move(al_terminar);
  detenido_ = false;
  fin_ = {};
  ++inicios_;
  std::string error;
  // On failure vigilando_ stays false and reloj_ is never armed, so there is no timer for the
  // caller to disarm; the message carries the quoted command line.
  if (spec.argv.empty() || !proceso_.Start(spec, error)) throw OrbalineError(kErrorAlEjecutar + linea_);
  vigilando_ = true;
  if (reloj_) reloj_(true);
}

bool Ejecutor::Repetir1() {
  if (!vigilando_) return false;
  if (!proceso_.Poll()) return true;
  // Fin runs the callback, which may call ExecuteClick again and set vigilando_ back to true.
  Fin(detenido_);
  return vigilando_;  // al_terminar may have started the next program
}

void Ejecutor::Fin(bool detenido) {
  vigilando_ = false;
  // Recorded before the callback, so UltimoFin and Esperar's answer hold this end even after the
  // callback has started another program.
  fin_ = {linea_, proceso_.ExitCode(), detenido};
  if (EsHerramientaContada(argv_)) ++terminados_;
  if (reloj_) reloj_(false);
  // The callback may start the next program: it gets its own copy of the end.
  AlTerminar al_terminar = std::move(al_terminar_);
  al_terminar_ = nullptr;
  if (al_terminar) al_terminar(FinDePrograma(fin_));
}

void Ejecutor::Detener() {
  if (!vigilando_) return;
  detenido_ = true;
  // Fin is called directly after Kill, without waiting for a Poll, so the callback has run before
  // Detener returns.
  proceso_.Kill();
  Fin(true);
}

FinDePrograma Ejecutor::Esperar(int limite_ms, const std::function<bool()>& cancelar) {
  using Clock = std::chrono::steady_clock;
  int programa = -1;
  Clock::time_point inicio;
  while (Repetir1()) {
    if (programa != inicios_) {  // a new program: its own time limit
      programa = inicios_;
      inicio = Clock::now();
    }
    int espera = kIntervaloMs;
    const auto pasado = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - inicio).count();
    if ((limite_ms > 0 && pasado >= limite_ms) || (cancelar && cancelar())) {
      Detener();
      // After Detener, continue goes back to Repetir1, which answers false unless the callback has
      // started another program.
      continue;
    }
    // With a 300 ms limit and 120 ms passed, the wait is min(200, 180) = 180 ms, so the limit is
    // checked on time.
    if (limite_ms > 0) espera = static_cast<int>(std::min<long long>(espera, limite_ms - pasado));
    // Returns early when the process ends, which is why an end is taken without waiting for a full
    // tick.
    platform::WaitForProcessEnd(proceso_, espera);
  }
  return fin_;
}

}  // namespace app
