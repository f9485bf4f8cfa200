/*
 * Forwards to the reading mode's player and keeps the opened path so Duracion can fall back to the
 * file's header length.
 */
#include "app/daisy/reproductor_escucha.h"

#include "platform/sound_length.h"

namespace app {

bool ReproductorSonido::Abrir(const std::string& ruta) {
  ruta_.clear();
  duracion_ = -1;
  if (!player_.Open(ruta)) return false;
  ruta_ = ruta;
  return true;
}

void ReproductorSonido::Cerrar() {
  player_.Close();
  ruta_.clear();
  duracion_ = -1;
}

long long ReproductorSonido::Duracion() {
  const long long stream = player_.Length();
  // A stream length of 0 or -1 with a file open uses the fallback, read at most once until Abrir
  // or Cerrar resets duracion_ to -1.
  if (stream > 0 || ruta_.empty()) return stream;
  if (duracion_ < 0) duracion_ = platform::SoundLengthMs(ruta_);
  return duracion_;
}

}  // namespace app
