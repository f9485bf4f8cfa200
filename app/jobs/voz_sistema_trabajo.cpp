/*
 * Records texts with the system voice. TrabajoVozSistema::Empezar settles the destination folder
 * and numbering, then builds the GrabacionConVoz steps and a HabladorVoz worker thread. Tick is
 * then called repeatedly: it reports the lines spoken, keeps up to kAdelantadas lines queued, and
 * once everything is spoken it stops the worker and turns the recorded WAV lot into MP3 in the
 * destination. The two threads share only the speaker's queue, done list, error and flags, all
 * under its mutex. Any failure in Tick, and the destructor, run Fallo, which stops the worker and
 * closes the window.
 */
#include "app/jobs/voz_sistema_trabajo.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "app/core/orbaline_error.h"
#include "app/jobs/formato_sonido.h"
#include "app/jobs/mover_vorandel.h"
#include "audio/renumerar_mp3.h"
#include "audio/voice_settings.h"
#include "audio/voz_sistema.h"
#include "platform/atomic_file.h"
#include "platform/attributes.h"
#include "platform/file_rename.h"
#include "platform/file_tree.h"
#include "platform/mask.h"
#include "platform/paths.h"

namespace app {

// Speaks the queued lines on its own thread, one after another.
class HabladorVoz {
 public:
  // The thread starts last, so it only runs once the voice and rate are set; an unknown voice
  // throws before any thread exists.
  HabladorVoz(int voz, int rate) {
    if (!voz_.Voice(voz)) throw OrbalineError("Error: no hay voces del sistema");
    voz_.Rate(rate);
    hilo_ = std::thread([this] { Bucle(); });
  }
  // Interrupting the current speech keeps the join from waiting for a long line to finish.
  ~HabladorVoz() {
    {
      std::lock_guard lock(m_);
      fin_ = true;
    }
    voz_.Interrumpir();
    cv_.notify_all();
    hilo_.join();
  }
  HabladorVoz(const HabladorVoz&) = delete;
  HabladorVoz& operator=(const HabladorVoz&) = delete;

  void Poner(PasoGrabacion paso) {
    {
      std::lock_guard lock(m_);
      cola_.push_back(std::move(paso));
    }
    cv_.notify_all();
  }
  // The lines spoken since the last call, in order; `error` once one failed.
  std::vector<PasoGrabacion> Hechos(std::string& error) {
    std::lock_guard lock(m_);
    error = error_;
    return std::exchange(hechos_, {});
  }
  // Lines queued or being spoken.
  size_t Pendientes() {
    std::lock_guard lock(m_);
    return cola_.size() + (en_curso_ ? 1 : 0);
  }

 private:
  void Bucle() {
    std::unique_lock lock(m_);
    for (;;) {
      // After an error the queue no longer wakes the worker; only the end flag does.
      cv_.wait(lock, [this] { return fin_ || (!cola_.empty() && error_.empty()); });
      if (fin_) break;
      PasoGrabacion paso = std::move(cola_.front());
      cola_.pop_front();
      en_curso_ = true;
      // Speaking without the lock keeps Poner, Hechos and Pendientes from blocking for the length
      // of a line.
      lock.unlock();
      std::string error;
      // Each step may open a WAV, then speaks, then may close the WAV; the first failure stops the
      // chain and fills error.
      const bool bien = (paso.abrir.empty() || voz_.AbrirWav(paso.abrir, error)) && voz_.Speak(paso.texto, error) &&
                        (!paso.cerrar || voz_.CerrarWav(error));
      lock.lock();
      en_curso_ = false;
      if (bien) {
        hechos_.push_back(std::move(paso));
      } else {
        // Only the latest error is kept and the queued lines are dropped; Recoger turns it into an
        // exception on the next tick.
        error_ = error;
        cola_.clear();
      }
    }
    std::string ignorado;
    // Closes any WAV still open when the worker ends.
    voz_.CerrarWav(ignorado);
  }

  audio::VozEspeak voz_;
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<PasoGrabacion> cola_;
  std::vector<PasoGrabacion> hechos_;
  bool en_curso_ = false;
  std::string error_;
  bool fin_ = false;
  std::thread hilo_;
};

namespace {

// Lines handed to the worker ahead of what it has spoken: more than it
// speaks between two ticks, so that it never waits for one.
constexpr size_t kAdelantadas = 1000;

bool LeerTexto(const std::string& ruta, std::string& bytes) { return platform::ReadWholeFile(ruta, bytes) == 0; }

}  // namespace

TrabajoVozSistema::TrabajoVozSistema(const ServiciosTrabajo& servicios, std::vector<std::string> textos,
                                     const std::string& destino, int voz)
    : s_(servicios), textos_(std::move(textos)), destino_(destino), voz_(voz) {}

TrabajoVozSistema::~TrabajoVozSistema() { Fallo(); }

// Fallo can be called more than once: resetting the speaker joins its thread, and the window is
// closed only if it was shown.
void TrabajoVozSistema::Fallo() {
  hablador_.reset();
  if (mostrada_ && s_.progreso_modal) s_.progreso_modal->Cerrar();
  mostrada_ = false;
}

bool TrabajoVozSistema::Empezar() {
  const Ajustes& a = *s_.ajustes;
  // The subfolder is fixed now, from the first text: the numbering, the
  // deletion question and lame's output all look at it.
  std::string carpeta = destino_ + "/";
  // When SubcarpetaEnDestino is set, the subfolder is named after the first text's base name.
  if (a.SubcarpetaEnDestino && !textos_.empty())
    carpeta += platform::StripExtension(platform::FileNameOf(textos_.front())) + "/";
  carpeta_ = platform::CollapseSeparators(carpeta);
  if (!platform::IsDirectory(carpeta_) && platform::MakeFolderPath(carpeta_) != 0)
    throw OrbalineError("Error: no puedo crear la carpeta [" + carpeta_ + "]");

  long base = audio::RenumerarMp3(carpeta_, a.NNumNombreMP3);
  // A base of 1 or more means numbered MP3 files already exist in the folder.
  if (base >= 1 && a.ConfirmarEliminacionAlCopiar) {
    const Answer r = s_.dialogs->Ask({"ORBALINE", "¿Eliminar archivos existentes en Destino?", Buttons::kYesNoCancel,
                                      Icon::kWarning, Answer::kNo});
    if (r == Answer::kCancel) return false;
    if (r == Answer::kYes) {
      EliminarMp3(carpeta_);
      base = 0;  // the numbering starts again, as the files are gone
    }
  }

  OpcionesGrabacion o;
  o.textos = textos_;
  o.carpeta_wav = s_.layout.tmp3_temp;
  o.base = base;
  o.digitos = a.NNumNombreMP3;
  o.titulo_en_nombre = a.TextoEnNombreMP3;
  // A Fragmentos value of 0 or less is treated as 1.
  o.fragmentos = static_cast<size_t>(a.Fragmentos > 0 ? a.Fragmentos : 1);
  o.leer_titulo = s_.voz == nullptr || s_.voz->LeerTitulo == 1;
  reglas_ = std::make_unique<GrabacionConVoz>(std::move(o), &LeerTexto);
  // Without voice settings, a speed of 3 is used.
  hablador_ = std::make_unique<HabladorVoz>(voz_, RateDeVelocidad(s_.voz ? s_.voz->VelSapi5 : 3));
  tono_.Reset();
  if (s_.progreso_modal) {
    s_.progreso_modal->Mostrar(kCaptionUsandoVoz);
    mostrada_ = true;
  }
  return true;
}

void TrabajoVozSistema::Recoger() {
  std::string error;
  const int forma = s_.ajustes ? s_.ajustes->SonDef : 1;
  for (const PasoGrabacion& hecho : hablador_->Hechos(error)) {
    if (s_.progreso_modal) s_.progreso_modal->Boton(hecho.etiqueta);
    // A progress tone sounds only for steps that close a WAV, that is once per finished file.
    if (hecho.cerrar) s_.cues->Tone(audio::CueKind::kProgress, forma, tono_.Next());
  }
  if (!error.empty()) throw OrbalineError(error);
}

bool TrabajoVozSistema::Tick() {
  if (!hablador_) return false;
  try {
    Recoger();
    // Tops the queue back up to kAdelantadas pending lines, asking the rules for the next step
    // until they run out.
    while (!sin_mas_lineas_ && hablador_->Pendientes() < kAdelantadas) {
      std::optional<PasoGrabacion> paso = reglas_->Siguiente();
      if (!paso) {
        sin_mas_lineas_ = true;
      } else {
        hablador_->Poner(std::move(*paso));
      }
    }
    // Returns true while lines remain to hand over or to be spoken.
    if (!sin_mas_lineas_ || hablador_->Pendientes() > 0) return true;
    Recoger();  // the last lines, spoken since the first look

    Fallo();  // recording done: the worker ends, the window closes
    // Runs after Fallo, so the worker has closed its last WAV before the conversion reads the lot.
    CambiarFSonido(s_, FormatoSonido::kWavAMp3, reglas_->Lote(), s_.layout.tmp3_temp, carpeta_);
    return false;
  } catch (...) {
    Fallo();
    throw;
  }
}

}  // namespace app
