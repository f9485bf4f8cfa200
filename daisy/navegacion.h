// The commands of the instant reading mode over the reading state: jumps by
// clip, section, heading, page, mark and book, play and pause, stop, the
// reading level, marks, and the 500 ms state tick that follows the playing
// position through the index.
//
// The player and the signals (cues, the wrap beep, the level tone, the state
// timer) come in through two small interfaces, so the rules run against the
// real player in the program and a recording one in tests. Questions and
// input dialogs come in as callbacks.
//
// The tick moves the current clip forward only within the file playing; at
// the end of a file it goes on with the first following clip of another
// file, and at the end of the book's last file it closes the player, stops
// the timer and goes back to clip 0.
//
// Marks are "sound name|ms" and are kept in reading order: by the first clip
// of their sound, then by time. A mark names the file playing.
//
// Not thread-safe: the window's thread uses it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "daisy/reading_state.h"

namespace daisy {

enum class ModoReproductor { kCerrado, kParado, kSonando, kPausa };

// One sound file at a time (audio/daisy_player.h in the program).
class ReproductorLectura {
 public:
  virtual ~ReproductorLectura() = default;
  virtual bool Abrir(const std::string& path) = 0;  // false: missing or unplayable
  virtual void Cerrar() = 0;
  virtual bool TocarDesde(long long ms) = 0;
  virtual bool Tocar() = 0;   // resumes a pause or a stop
  virtual bool Pausar() = 0;  // only a playing file
  virtual void Parar() = 0;   // the file stays open
  virtual void Nivel(int level) = 0;  // 1..10
  virtual ModoReproductor Modo() = 0;
  virtual long long Posicion() = 0;  // ms; -1 unknown
  virtual long long Duracion() = 0;  // ms; -1 unknown (an MP3 until it plays a while)
  virtual bool Fallo() = 0;          // the last open or play failed
  virtual std::string Ruta() = 0;    // the file open, "" when closed
};

class AvisosLectura {
 public:
  virtual ~AvisosLectura() = default;
  virtual void Negativo() = 0;
  virtual void Afirmativo() = 0;
  virtual void Vuelta() = 0;                // the information beep of a wrap
  virtual void TonoNivel(double hz) = 0;    // the reading level's tone
  virtual void Temporizador(bool on) = 0;   // the 500 ms state tick
};

// The reading level's tone: level x 1.0594631 x 160 Hz.
double TonoDeNivel(int level);

class Navegacion {
 public:
  Navegacion(ReadingState& estado, ReproductorLectura& reproductor, AvisosLectura& avisos)
      : estado_(estado), rep_(reproductor), avisos_(avisos) {}

  bool ArchivoAbierto();

  // Escape, Ctrl+D, Ctrl+S: with a file open, close it, clip and mark 0,
  // the timer off.
  void Detener();
  // F9 and Shift+F9: the level 1..10 with wrapping, its tone, the player.
  void CambiarNivel(bool subir);
  // Space, Ctrl+P.
  void TocarOPausar();

  void Clip(bool adelante);
  void Seccion(bool adelante);
  void Encabezamiento(int nivel, bool adelante);
  void Pagina(bool adelante);
  void Marca(bool adelante);
  void InicioLibro();  // Ctrl+Home

  // Ctrl+M: the file playing and its position (with none open, the current
  // clip's file and start).
  void AnadirMarcaDaisy();
  // Delete and Ctrl+Shift+M: `confirmar` asks; a refusal changes nothing.
  void EliminarMarcas(const std::function<bool()>& confirmar);
  void EliminarMarcaActual(const std::function<bool()>& confirmar);

  // I and Shift+I: the player and the timer stop before `pedir` asks (so
  // the tick does not take the stop for the end of the file); nothing from
  // `pedir` (cancelled) leaves them stopped.
  using Pedir = std::function<std::optional<std::string>()>;
  void IrAPaginaDaisy(const Pedir& pedir);
  void IrAMarcaDaisy(const Pedir& pedir);

  // L and Shift+L: the reading state saved, the next or previous book made
  // current (wrapping) and `abrir` opens it.
  void Libro(bool adelante, const std::function<void()>& abrir);

  // One tick of the state timer.
  void EstadoReproduccionDaisy();

 private:
  // Plays clip n (the current clip becomes n); false (negative cue, timer
  // off) when its file is missing or does not play.
  bool TocarClip(int n);
  bool TocarArchivo(const std::string& path, long long ms);
  // A jump's end: the clip plays with the timer on and the reading state saved.
  void Saltar(int n);
  // Searches from `from` in one direction for a clip `match` accepts,
  // wrapping with the beep; -1 after a whole turn without one.
  int Buscar(int from, bool adelante, const std::function<bool(int)>& match);
  int Vuelta(int index, int size);
  // The .sod entry of the file playing; "" when none is open or it is no
  // file of the index.
  std::string NombreSonando();
  void OrdenarMarcas();
  void IrAMarca(int mark);

  ReadingState& estado_;
  ReproductorLectura& rep_;
  AvisosLectura& avisos_;
};

}  // namespace daisy
