// One book project: a folder of the projects folder ("Crear libros DAISY"
// beside the instant-reading library) whose name is the book's title. It
// holds numbered sound files, the hidden ncc.obj (one navigation entry per
// line) and one hidden ".obj" per sound (one clip per line).
//
// Plain file rules: the window asks the questions and plays the cues.
#pragma once

#include <string>
#include <vector>

#include "app/daisy/crear/plantillas.h"

namespace app::crear {

inline constexpr char kCarpetaProyectos[] = "Crear libros DAISY";
inline constexpr char kNccObj[] = "ncc.obj";
inline constexpr char kErrorCarpetaProyectos[] = "Error: no puedo crear carpeta para proyectos DAISY";
inline constexpr char kTituloExiste[] = "Este título ya existe.";

// The projects (sub-folder names not starting with "."), sorted.
std::vector<std::string> ListarProyectos(const std::string& carpeta_proyectos);

// A title that may name a project folder: not empty, no "/", no "..", no
// leading ".".
bool TituloValido(const std::string& titulo);

enum class NuevoProyecto { kCreado, kExiste };
// Makes the project folder and its empty ncc.obj; OrbalineError
// kErrorCarpetaProyectos when that fails or the title may not name a folder.
NuevoProyecto CrearProyecto(const std::string& carpeta_proyectos, const std::string& titulo);

// The sound files: every ".mp3" and every ".wav" named by 4 digits, sorted.
std::vector<std::string> ListarSonidos(const std::string& carpeta);

// The first 4-digit WAV name from 0000 whose ".wav" and ".mp3" are free.
std::string SiguienteWav(const std::string& carpeta);

// "0000.wav" -> "0000"; the .obj and the .bak of a sound.
std::string Base(const std::string& sonido);
std::string NombreObj(const std::string& sonido);
std::string NombreBak(const std::string& sonido);
bool EsWav(const std::string& sonido);

// One entry of "Datos actuales": its key and how it is named.
struct DatoActual {
  std::string clave;
  std::string nombre;
  long long principio_ms = 0;
};

enum class Anadido { kHecho, kAntesDelAnterior, kSinClave };

class Proyecto {
 public:
  explicit Proyecto(std::string carpeta);

  const std::string& carpeta() const { return carpeta_; }
  std::string Ruta(const std::string& nombre) const { return carpeta_ + "/" + nombre; }

  // The lines of ncc.obj and of a sound's .obj (empty when missing).
  std::vector<std::string> LineasNcc() const;
  std::vector<std::string> LineasObj(const std::string& sonido) const;

  // The entries whose clips lie in `sonido`, in the order added.
  std::vector<DatoActual> Datos(const std::string& sonido) const;

  // Adds an entry of the kind at `ms` into `sonido`: ncc.obj gets the entry,
  // the sound's .obj the clip (naming the MP3 of the sound's base, which is
  // what the book plays), and the clip before ends where it starts. An entry
  // before the previous clip's start adds nothing.
  Anadido AnadirEntrada(const std::string& sonido, TipoEntrada tipo, int nivel, const std::string& texto,
                        long long ms);

  // Removes the last clip of `sonido` and its entry; the clip now last is
  // left open again (%final%). False when the sound has no clip.
  bool EliminarUltimaEntrada(const std::string& sonido);

  // After the sound file itself was deleted: its .bak and .obj go, and
  // every ncc.obj entry of its clips, unless the WAV/MP3 twin of the same
  // base is still there and uses them.
  void OlvidarSonido(const std::string& sonido);

 private:
  void Guardar(const std::string& nombre, const std::vector<std::string>& lineas) const;
  std::string carpeta_;
};

}  // namespace app::crear
