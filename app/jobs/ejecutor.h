// The program watch: starts one outside program at a time (pdftotext, lame,
// unzip, unar, the office program, the converter) and watches for its end
// without blocking the window (`ExecuteClick`, `Repetir1`). It keeps the
// finished-tools counter that batch jobs read: every end of lame, unzip,
// unrar/unar or pdftotext counts one.
//
// Two ways to watch, one rule for the end:
// - from the window's watch timer: ExecuteClick arms the timer through the
//   `reloj` callback, each 200 ms tick calls Repetir1, and the tick that sees
//   the end disarms it and runs the job's `al_terminar` (the converter's
//   branch puts "Mover" on the button and presses it);
// - from a worker thread (a batch running one program after another):
//   Esperar ticks every 200 ms but wakes the moment the program ends, and
//   answers how it ended.
// Either way the end is seen once: the counter moves, the watch disarms,
// `al_terminar` runs, in that order.
//
// What it does not know: what a program's output means, which folder holds
// it, or how the window shows progress. Only one program is watched; a new
// ExecuteClick forgets the one before (left running, as a started program is
// not ours to end) unless Detener ended it.
//
// Threads: not thread-safe. One thread owns the watch from ExecuteClick to
// the end (the user interface thread, or a worker handed it by thread start
// and join); Terminados may be read from any thread.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "platform/process_starter.h"

namespace app {

inline constexpr char kErrorAlEjecutar[] = "Error al ejecutar ";

// The command line as the reader sees it in messages: the arguments joined by
// blanks, those holding a blank (or empty) in double quotes.
std::string LineaDeOrden(const std::vector<std::string>& argv);

// Whether the program of `argv` is one of the counted tools (its file name,
// any case, without ".exe": lame, unzip, unrar, unar, pdftotext).
bool EsHerramientaContada(const std::vector<std::string>& argv);

// How a watched program ended.
struct FinDePrograma {
  std::string linea;       // its command line (LineaDeOrden)
  int codigo = -1;         // exit status; -1 when a signal ended it
  bool detenido = false;   // ended by Detener or by Esperar's time limit
};

class Ejecutor {
 public:
  static constexpr int kIntervaloMs = 200;
  using AlTerminar = std::function<void(const FinDePrograma&)>;

  // `reloj(true)` arms the window's watch timer, `reloj(false)` disarms it;
  // none when the watch runs through Esperar only.
  explicit Ejecutor(std::function<void(bool armado)> reloj = {}) : reloj_(std::move(reloj)) {}
  Ejecutor(const Ejecutor&) = delete;
  Ejecutor& operator=(const Ejecutor&) = delete;

  // Starts the program and arms the watch. Throws OrbalineError "Error al
  // ejecutar " + its command line when it cannot be started (the caller
  // stops whatever timer of its own depended on it). `al_terminar` runs at
  // the end, on the watching thread.
  void ExecuteClick(const platform::ProcessSpec& spec, AlTerminar al_terminar = {});

  // One tick of the watch: true while a program is watched. The tick that
  // sees the end counts a tool, disarms, runs `al_terminar` and answers
  // false, unless `al_terminar` started the next program (then armed again).
  bool Repetir1();

  // Waits on this thread until the program ends, a tick every 200 ms (each a
  // Repetir1) or at once when it ends. After `limite_ms` (0: no limit), or
  // when `cancelar` answers true at a tick, the program (and its process
  // group) is ended first. Answers how it ended (a program `al_terminar`
  // starts is waited for too, and its end answered); with nothing watched,
  // the last end seen.
  FinDePrograma Esperar(int limite_ms = 0, const std::function<bool()>& cancelar = {});

  // Ends the watched program at once (its group too when it has its own) and
  // sees its end as a tick would. Nothing watched: nothing happens.
  void Detener();

  // Sends `signal` to the watched program (its group when it has its own);
  // its end is seen by a later tick. False when nothing is watched.
  bool Senal(int signal) { return vigilando_ && proceso_.Signal(signal); }

  // A program is started and its end not yet seen (the watch is armed).
  bool Vigilando() const { return vigilando_; }
  // Readable once the watched program has ended (for a socket notifier that
  // wants the end before the next tick); -1 when nothing is watched or the
  // kernel offers no such descriptor.
  int EndDescriptor() const { return vigilando_ ? proceso_.EndDescriptor() : -1; }
  const std::string& Linea() const { return linea_; }
  // How the last watched program ended (valid once Vigilando is false).
  const FinDePrograma& UltimoFin() const { return fin_; }

  // The finished-tools counter.
  int Terminados() const { return terminados_.load(); }
  void ReiniciarTerminados() { terminados_.store(0); }

 private:
  void Fin(bool detenido);

  std::function<void(bool)> reloj_;
  platform::Process proceso_;
  std::vector<std::string> argv_;
  std::string linea_;
  AlTerminar al_terminar_;
  bool vigilando_ = false;
  bool detenido_ = false;
  int inicios_ = 0;  // programs started, so a wait knows a new one
  FinDePrograma fin_;
  std::atomic<int> terminados_{0};
};

}  // namespace app
