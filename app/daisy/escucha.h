// The listening window ("Confirme") without its widgets: the numbered MP3
// files of a player's folder, listed in number order, played one after the
// other so that the reader can pick the last file heard (the caller may then
// delete every file up to it); and the reduction trial, whose three samples
// (an eighth, a quarter, unreduced) it plays for comparison.
//
// The list. When the trial folder holds trial files ("*000.mp3" or
// "*000.wav") they are listed, else the caller's folder. Listed are the
// ".mp3" files whose base name, after a title prefix ending at the first
// " - " not at its start, is a number; each line shows the number and the
// extension ("Libro - 0005.mp3" shows "5.mp3"). Files go in number order
// (10 after 9, padded names as they were), ties by name. In the trial the
// unreduced "sin_red" sample beside them comes last, shown as "2.mp3" (or
// "2.wav" when the trial was made from a WAV file).
// A folder on a network, CD or RAM volume, or one without such files,
// refuses the window (OrbalineError).
//
// Keys. Selecting a line (arrows, pages, Home, End) plays its file, the
// saved resume line from the saved second; Space pauses (saving the line and
// second to the settings) or plays on; Escape stops; B sets the loop's start
// and end, Ctrl+B clears them; A and R skip a hundredth of the file forward
// and back. The 50 ms tick moves on to the next line at a file's end, keeps
// the loop, and shows the captions and the percentage heard.
//
// A file that cannot be played gives the negative cue and nothing plays on:
// no move to the next line, no retry.
#pragma once

#include <string>
#include <vector>

#include "app/daisy/reproductor_escucha.h"
#include "app/settings/ajustes.h"
#include "audio/cues.h"

namespace app {

inline constexpr char kEscuchaUnidadNoValida[] = "Error: No puedo eliminar archivos en la unidad seleccionada";
inline constexpr char kEscuchaSinArchivos[] = "Destino no contiene archivos que puedan ser eliminados";
inline constexpr char kEscuchaTitulo[] = "Confirme";
inline constexpr char kEscuchaTituloPrueba[] = "[1/8 - 1/4 - Normal] - ORBALINE";
inline constexpr char kEscuchaTituloLectura[] = "[Modo lectura] - ORBALINE";
inline constexpr char kEscuchaTituloEliminar[] = "[Eliminar archivos lectura] - ORBALINE";
inline constexpr char kEscuchaEliminarHasta[] = "Eliminar hasta";
inline constexpr char kEscuchaEscuchar[] = "Escuchar";

// The number a listed file's name carries ("0005.mp3", "Libro - 0005.mp3":
// 5); -1 when the name is not that of a listed file.
long long NumeroDeArchivo(const std::string& nombre);

// Whether `carpeta` holds trial files named like "*000" + one of `extensiones`
// (masks, any letter case).
bool HayArchivosDePrueba(const std::string& carpeta, const std::vector<std::string>& extensiones);

struct ServiciosEscucha {
  audio::Cues& cues;
  ReproductorEscucha& reproductor;
  Ajustes& ajustes;          // PosUltRepSon, NumUltRepSon
  std::string ruta_ajustes;  // orbaline.ini, where Space saves them
};

class Escucha {
 public:
  // Lists the files and selects the saved line (line 0 when it is past the
  // list). OrbalineError kEscuchaUnidadNoValida or kEscuchaSinArchivos.
  Escucha(ServiciosEscucha servicios, const std::string& carpeta_prueba, const std::string& carpeta);
  ~Escucha();
  Escucha(const Escucha&) = delete;
  Escucha& operator=(const Escucha&) = delete;

  // Full paths, in list order; the lines shown for them.
  const std::vector<std::string>& Lista() const { return lista_; }
  const std::vector<std::string>& Lineas() const { return lineas_; }
  int Linea() const { return linea_; }
  bool Prueba() const { return prueba_; }

  const std::string& Titulo() const { return titulo_; }
  const std::string& Etiqueta() const { return etiqueta_; }
  // "&Cancelar", or "&Salir" in the trial.
  std::string TextoCancelar() const;
  // "&Eliminar" is shown and enabled (only while nothing plays, never in
  // the trial).
  bool EliminarDisponible() const { return eliminar_; }

  // The file open (empty when none), the loop points (0 = unset).
  const std::string& Abierto() const { return abierto_; }
  long long PuntoA() const { return punto_a_; }
  long long PuntoB() const { return punto_b_; }

  // A navigation key released on `linea`.
  void Seleccionar(int linea);
  void Espacio();
  void Escape();
  void B(bool control);
  void A();
  void R();
  // Every 50 ms.
  void Tick();

 private:
  void Listar(const std::string& carpeta_prueba, const std::string& carpeta);
  // Opens the selected line's file and plays it from its start, or, when
  // `reanudar` and it is the resume line, from the resume point; the
  // negative cue when it cannot play.
  void AbrirYTocar(bool reanudar);
  void CerrarArchivo();
  // A skip of a hundredth of the file, `sentido` +1 or -1.
  void Saltar(int sentido);
  bool TituloCon(const char* texto) const { return titulo_.find(texto) != std::string::npos; }

  ServiciosEscucha s_;
  std::vector<std::string> lista_;
  std::vector<std::string> lineas_;
  bool prueba_ = false;
  int linea_ = 0;
  std::string titulo_ = kEscuchaTitulo;
  std::string etiqueta_ = kEscuchaEliminarHasta;
  bool eliminar_ = true;
  std::string abierto_;
  long long punto_a_ = 0;
  long long punto_b_ = 0;
  // The resume point: the line and second last paused.
  int reanudar_linea_ = -1;
  long long reanudar_segundo_ = -1;
};

}  // namespace app
