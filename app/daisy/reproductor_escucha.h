// What the listening window ("Confirme") plays its files through: one file
// at a time, opened stopped at its start, played from a position, paused and
// resumed, polled for its mode, position and length. The program's player is
// ReproductorSonido, over the media player of the reading mode
// (audio/daisy_player.h: a GStreamer playbin on the sink ORBALINE_AUDIO_SINK
// names); the rules' tests script one of their own.
#pragma once

#include <string>

#include "audio/daisy_player.h"

namespace app {

class ReproductorEscucha {
 public:
  virtual ~ReproductorEscucha() = default;

  // Closes the file open, then opens `ruta` stopped at its start; false
  // (nothing open) when the file is missing or cannot be decoded.
  virtual bool Abrir(const std::string& ruta) = 0;
  virtual void Cerrar() = 0;
  // Plays from `ms` (a seek first); false when refused.
  virtual bool TocarDesde(long long ms) = 0;
  // A paused file plays on.
  virtual bool Tocar() = 0;
  virtual bool Pausar() = 0;
  // Playing to the end leaves the file stopped (its position the length);
  // a failure while decoding leaves it stopped with Fallo() true.
  virtual audio::PlayerMode Modo() = 0;
  virtual bool Fallo() = 0;
  // Milliseconds; -1 with no file open or while unknown.
  virtual long long Posicion() = 0;
  virtual long long Duracion() = 0;
};

// The program's player. The length of an MP3 file is read from its headers
// when the stream does not know it yet (before it plays), so a resume point
// can be compared with it before the first sound.
class ReproductorSonido : public ReproductorEscucha {
 public:
  bool Abrir(const std::string& ruta) override;
  void Cerrar() override;
  bool TocarDesde(long long ms) override { return player_.PlayFrom(ms); }
  bool Tocar() override { return player_.Play(); }
  bool Pausar() override { return player_.Pause(); }
  audio::PlayerMode Modo() override { return player_.Mode(); }
  bool Fallo() override { return player_.Failed(); }
  long long Posicion() override { return player_.Position(); }
  long long Duracion() override;

 private:
  audio::DaisyPlayer player_;
  std::string ruta_;
  long long duracion_ = -1;  // from the file's headers, read once per file
};

}  // namespace app
