// The audible copy loop: the copy list's "source|destination" lines copied
// one by one from the copy timer's ticks, a rising tone per file copied.
//
// Each tick first collects the copy started before (tone, frequency,
// attributes, counter, deleting a numbered work file), then starts the next
// one on a worker thread and returns: small files go one per tick, and a big
// one copies while the window keeps answering. Every copy is written to a
// new file renamed over the target (platform/file_copy.h).
//
// A line that fails is tried again on the next ticks; after kRetryMs of
// failures, or at once when the disk is full, read-only or the source is
// missing, the line is skipped and kept in Fallos().
//
// Threads: every call is made on one thread (the window's); the worker only
// copies, touching nothing but its own Job record, which the caller reads
// only after the worker has said it is done (release/acquire on `done`) or
// after joining it. Cancel() raises the job's stop flag and joins.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/dispatch/verificar.h"
#include "audio/cues.h"
#include "audio/progress_tone.h"

namespace app {

struct ServiciosCopia {
  audio::Cues& cues;
  int wave_form = 1;          // `SonDef`
  CarpetasDeTrabajo carpetas;  // numbered sources are deleted only inside these
  std::function<uint64_t()> now_ms;  // a monotonic clock; the platform's when empty
  // Copies one file as platform::CopyFileReplacing does (0 or the error);
  // that one when empty. Called on the worker.
  std::function<int(const std::string& from, const std::string& to, const std::atomic<bool>* stop)> copiar;
};

// A line that could not be copied, and why (in the reader's words).
struct FalloDeCopia {
  std::string origen;
  std::string destino;
  std::string causa;
};

// A copy list line split at "|" (no "|": the whole line is the source).
void DividirLinea(const std::string& linea, std::string& origen, std::string& destino);

// A numbered work file: the first dot of its name in fourth position ("001.mp3").
bool EsArchivoNumerado(const std::string& ruta);

class BucleCopia {
 public:
  static constexpr uint64_t kRetryMs = 2000;

  explicit BucleCopia(ServiciosCopia servicios);
  ~BucleCopia();  // cancels a copy under way
  BucleCopia(const BucleCopia&) = delete;
  BucleCopia& operator=(const BucleCopia&) = delete;

  // The wave form of the progress tone (`SonDef`).
  void SetWaveForm(int wave_form) { servicios_.wave_form = wave_form; }

  // A new list; counter 0, tone back at its start, no failures.
  void Empezar(std::vector<std::string> lineas);

  // One tick. `boton` gets "i de n" when a copy starts. Answers true on the
  // tick that finds the list done (nothing under way): the loop is then idle.
  bool Tick(std::string& boton);

  // Waits for the copy under way (if any) to end; the next tick collects it.
  void Esperar();
  // Lets the copy under way end and collects it (tone, counter), then ends
  // the loop: the window's close when it would rather finish than cancel.
  void Terminar();
  // Stops the copy under way, leaving its target as it was, and ends the
  // loop; the list's remaining lines are dropped.
  void Cancelar();

  bool Activo() const { return activo_; }
  const std::vector<std::string>& Lineas() const { return lineas_; }
  size_t Contador() const { return contador_; }
  double Frecuencia() const { return tono_.Current(); }
  const std::vector<FalloDeCopia>& Fallos() const { return fallos_; }

 private:
  struct Job {
    std::string origen, destino;
    std::function<int(const std::string&, const std::string&, const std::atomic<bool>*)> copiar;
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    int error = 0;
    std::thread worker;
  };

  uint64_t Now() const;
  void Collect();
  void StartNext(std::string& boton);

  ServiciosCopia servicios_;
  std::vector<std::string> lineas_;
  size_t contador_ = 0;
  audio::ProgressTone tono_;
  std::vector<FalloDeCopia> fallos_;
  std::unique_ptr<Job> job_;
  uint64_t failing_since_ = 0;
  bool failing_ = false;
  bool activo_ = false;
};

}  // namespace app
