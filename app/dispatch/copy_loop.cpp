/*
 * Runs BucleCopia's copies one at a time. Empezar loads the list, and each Tick collects the job
 * that has finished, then starts the copy of the next line on a new worker thread. Only the worker
 * touches its Job until it sets done, and the window thread joins it before reading the result. A
 * failed line is kept at its place and retried until Hopeless says no retry can help or kRetryMs
 * has passed. A successful copy plays the progress tone and clears the target's attributes; a
 * numbered source inside the working folders is then deleted.
 */
#include "app/dispatch/copy_loop.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "app/files/error_text.h"
#include "platform/attributes.h"
#include "platform/file_copy.h"
#include "platform/paths.h"
#include "platform/tick.h"

namespace app {
namespace {

// Failures no retry can mend: a full or read-only volume, a folder that
// refuses the file, a missing source.
bool Hopeless(int error) {
  // These errors skip the line at its first failure; any other, such as EIO or EBUSY, is retried.
  return error == ENOSPC || error == EDQUOT || error == EFBIG || error == EROFS || error == EACCES ||
         error == EPERM || error == ENOENT || error == EISDIR || error == ENOTDIR || error == ENAMETOOLONG;
}

// The source to copy: the line's own, else the same name with ".mpg" or
// ".txt" added when such a file exists.
std::string ResolveSource(const std::string& origen) {
  if (platform::Exists(origen)) return origen;
  // A missing "libro/cap" becomes "libro/cap.mpg" when that file exists; ".mpg" is tried before
  // ".txt".
  for (const char* ext : {".mpg", ".txt"}) {
    if (platform::Exists(origen + ext)) return origen + ext;
  }
  return origen;
}

}  // namespace

void DividirLinea(const std::string& linea, std::string& origen, std::string& destino) {
  const size_t bar = linea.find('|');
  origen = linea.substr(0, bar);
  // With no '|' the destination is empty, and StartNext then records ENOENT without calling
  // copiar.
  destino = bar == std::string::npos ? std::string() : linea.substr(bar + 1);
}

// Only the dot's position is checked, so "a01.mp3" counts too; deletion also requires the file to
// be in a working folder.
bool EsArchivoNumerado(const std::string& ruta) { return platform::FileNameOf(ruta).find('.') == 3; }

BucleCopia::BucleCopia(ServiciosCopia servicios) : servicios_(std::move(servicios)) {}

BucleCopia::~BucleCopia() { Cancelar(); }

// An injected clock lets tests move time forward to reach kRetryMs.
uint64_t BucleCopia::Now() const { return servicios_.now_ms ? servicios_.now_ms() : platform::TickMs64(); }

void BucleCopia::Empezar(std::vector<std::string> lineas) {
  // Stops and joins any earlier job before the state is reset.
  Cancelar();
  lineas_ = std::move(lineas);
  contador_ = 0;
  tono_.Reset();
  fallos_.clear();
  failing_ = false;
  activo_ = true;
}

bool BucleCopia::Tick(std::string& boton) {
  if (!activo_) return false;
  if (job_) {
    // Returns at once instead of blocking, so the window keeps answering.
    if (!job_->done.load(std::memory_order_acquire)) return false;  // a big file: still copying
    Collect();
  }
  if (contador_ < lineas_.size()) {
    StartNext(boton);
    return false;
  }
  activo_ = false;
  return true;
}

void BucleCopia::StartNext(std::string& boton) {
  std::string origen, destino;
  DividirLinea(lineas_[contador_], origen, destino);
  // Example: contador_ 0 of 222 lines gives "1 de 222".
  boton = std::to_string(contador_ + 1) + " de " + std::to_string(lineas_.size());
  job_ = std::make_unique<Job>();
  job_->origen = ResolveSource(origen);
  job_->destino = destino;
  job_->copiar = servicios_.copiar ? servicios_.copiar : platform::CopyFileReplacing;
  // The worker holds a raw pointer; the Job stays owned by job_ until Collect or Cancelar has
  // joined the thread.
  Job* job = job_.get();
  job_->worker = std::thread([job] {
    job->error = job->destino.empty() ? ENOENT : job->copiar(job->origen, job->destino, &job->stop);
    job->done.store(true, std::memory_order_release);
  });
}

void BucleCopia::Collect() {
  job_->worker.join();
  // Moving the job out leaves job_ null, so the next Tick starts a new one; the record is freed
  // when this method returns.
  const std::unique_ptr<Job> job = std::move(job_);
  if (job->error != 0) {
    const uint64_t now = Now();
    if (!failing_) {
      failing_ = true;
      // The window starts at the line's first failure. Example: failures at 0, 1000 and 2000 ms
      // skip the line on the third, since 2000 - 0 >= kRetryMs.
      failing_since_ = now;
    }
    if (Hopeless(job->error) || now - failing_since_ >= kRetryMs) {
      fallos_.push_back({job->origen, job->destino, FileErrorCause(job->error)});
      failing_ = false;
      ++contador_;
    }
    // contador_ is unchanged, so Tick's StartNext starts the same line again.
    return;  // else the same line again on this tick
  }
  failing_ = false;
  servicios_.cues.Tone(audio::CueKind::kProgress, servicios_.wave_form, tono_.Next());
  platform::SetAttributes(job->destino, 0);
  ++contador_;
  // A reader's own numbered file, outside the working folders, is kept.
  if (EsArchivoNumerado(job->origen) && EnCarpetasDeTrabajo(servicios_.carpetas, job->origen)) {
    platform::SetAttributes(job->origen, 0);
    ::unlink(job->origen.c_str());
  }
}

void BucleCopia::Esperar() {
  if (job_ && job_->worker.joinable()) {
    // Joining here would leave Collect nothing to join; wait on the flag.
    while (!job_->done.load(std::memory_order_acquire)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void BucleCopia::Terminar() {
  if (job_) {
    Esperar();
    // Collects the finished job so its tone and counter are recorded; the remaining lines are not
    // started.
    Collect();
  }
  activo_ = false;
}

void BucleCopia::Cancelar() {
  if (job_) {
    job_->stop.store(true);
    // The stop flag must be raised before the join, so copiar can leave early and the join does
    // not wait for the whole file.
    job_->worker.join();
    job_.reset();
  }
  activo_ = false;
}

}  // namespace app
