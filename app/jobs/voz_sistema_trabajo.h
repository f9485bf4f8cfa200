// Recording texts with the system's own voices: the job after the texts are
// prepared (texto_a_mp3.h). It fixes the destination folder (with
// `SubcarpetaEnDestino`, the first text's base name under the destination:
// numbering, the deletion question and lame's output all use it), numbers
// after the MP3 files already there (from 0 when the reader deletes them),
// then records the texts into numbered WAV files in Temp/TMP3Temp
// (grabar_con_voz.h) while the modal progress window shows
// "ORBALINE - [Usando SAPI5]" and the progress of each line, a progress tone
// closing each file. Then lame turns them into MP3 files in the destination
// folder (formato_sonido.h), and the end cue sounds.
//
// Threads: a worker speaks the lines, one after another, as soon as the
// previous one ends; the window's copy timer calls Tick, which takes what is
// done (labels, tones) in order and keeps the worker fed. Everything else on
// the user interface thread. A failure (the voice, a full disk, lame's
// start) closes the progress window first, then reaches the reader; the WAV
// files made so far stay in Temp/TMP3Temp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/jobs/grabar_con_voz.h"
#include "app/jobs/servicios.h"
#include "audio/progress_tone.h"

namespace app {

class HabladorVoz;  // the worker

class TrabajoVozSistema {
 public:
  TrabajoVozSistema(const ServiciosTrabajo& servicios, std::vector<std::string> textos, const std::string& destino,
                    int voz);
  ~TrabajoVozSistema();  // stops the worker after its line
  TrabajoVozSistema(const TrabajoVozSistema&) = delete;
  TrabajoVozSistema& operator=(const TrabajoVozSistema&) = delete;

  // Folder, numbering and the deletion question; shows the progress window
  // and starts recording. False when the reader cancelled (nothing
  // started). Throws OrbalineError.
  bool Empezar();
  // One tick of the copy timer: true while the job goes on. The last tick
  // runs lame and the end cue. Throws OrbalineError (the window closed).
  bool Tick();

  // The folder the MP3 files go to (known once started).
  const std::string& Carpeta() const { return carpeta_; }

 private:
  void Fallo();
  void Recoger();  // labels and tones of the lines spoken

  const ServiciosTrabajo& s_;
  std::vector<std::string> textos_;
  std::string destino_;
  int voz_;
  std::string carpeta_;
  std::unique_ptr<GrabacionConVoz> reglas_;
  std::unique_ptr<HabladorVoz> hablador_;
  bool sin_mas_lineas_ = false;
  audio::ProgressTone tono_;
  bool mostrada_ = false;
};

}  // namespace app
