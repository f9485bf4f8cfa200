// The system's own voices: a speech layer over espeak-ng, linked directly
// (the program loads no speech library or language module of the
// converter). It offers what the recording of texts uses: the voice list
// ("Name", "Vendor", "Gender"), a voice and a rate, and an output stream
// that is a WAV file, into which lines are spoken one by one and wait until
// they are done.
//
// Voices: the espeak-ng voices of the program's languages (es, it, fr, de,
// en, en-us, pt-br), each as espeak-ng lists it (all male) and with its
// female variant "+f3", named after it plus " (mujer)". MBROLA voices are
// never offered.
//
// Output: RIFF WAV, 22050 Hz 16-bit mono (espeak-ng's own rate), written as
// it is spoken; the sizes are written on close. Opening replaces the file.
//
// espeak-ng has one synthesizer per process: it is initialised once (at the
// first use, synchronous output, honouring ESPEAK_DATA_PATH), every
// synthesis holds one lock, and it is never terminated (a second start
// after a stop hangs on the next stop). Objects of this class are cheap; each
// keeps its own voice, rate and file, and may live on any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output_file.h"

namespace audio {

inline constexpr char kFabricanteEspeak[] = "eSpeak NG";
inline constexpr int kMuestreoVozSistema = 22050;

struct VozSistema {
  std::string nombre;      // "Spanish (Spain)", "Spanish (Spain) (mujer)"
  std::string fabricante;  // kFabricanteEspeak
  std::string genero;      // "Male" / "Female"
  std::string variante;    // what espeak-ng selects it by: "es", "es+f3"
};

// Rate -10..10 (outside: clamped) -> espeak-ng words a minute,
// round(175 × 1.1^rate).
int PalabrasPorMinuto(int rate);

// Windows-1252 bytes -> UTF-8 for the synthesizer: bytes the code page
// leaves undefined, controls and NUL become blanks.
std::string TextoParaVoz(std::string_view cp1252);

class VozEspeak {
 public:
  // Whether the layer is usable: espeak-ng starts (a missing or empty data
  // folder is an answer, never the program's end) and has a voice to offer.
  // The first call initialises espeak-ng.
  static bool Registrada();
  // The voices offered (empty when not registered).
  static const std::vector<VozSistema>& Voces();

  VozEspeak() = default;
  ~VozEspeak();  // closes a file still open
  VozEspeak(const VozEspeak&) = delete;
  VozEspeak& operator=(const VozEspeak&) = delete;

  // "Voice": an index into Voces(); false when past the list.
  bool Voice(int indice);
  int Voice() const { return voz_; }
  // "Rate": -10..10.
  void Rate(int rate) { rate_ = rate; }
  int Rate() const { return rate_; }

  // "AudioOutputStream" on a file stream opened in mode 3: creates or
  // replaces the WAV file. False with `error` naming the file.
  bool AbrirWav(const std::string& ruta, std::string& error);
  // Writes the sizes and closes the file. False (with `error`) when the
  // file could not be completed.
  bool CerrarWav(std::string& error);
  bool WavAbierto() const { return archivo_.IsOpen(); }

  // speak(text, purge) then WaitUntilDone(-1): `cp1252` spoken into the
  // open file with this object's voice and rate. False (with `error`) when
  // no voice is usable, no file is open, or the file cannot be written.
  bool Speak(std::string_view cp1252, std::string& error);
  // From any thread: the line being spoken stops at once (its Speak fails),
  // and so does every later one.
  void Interrumpir() { interrumpida_ = true; }

 private:
  friend class SalidaWav;  // the synthesizer's callback
  bool Escribir(const int16_t* muestras, size_t n);

  int voz_ = 0;
  int rate_ = 0;
  platform::OutputFile archivo_;
  size_t bytes_ = 0;  // sample bytes written to the open file
  bool fallo_ = false;
  std::atomic<bool> interrumpida_ = false;
};

}  // namespace audio
