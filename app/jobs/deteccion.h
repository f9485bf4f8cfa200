// What the device watch sees on each tick, as plain rules over the origin's
// file names and the mounted volumes; the window applies the answers.
//
// - The origin's menu items: the MP3 reduction trial wants an NCC with
//   sound files; the unpack item wants an archive whose program is present.
// - A dropped "ncc.html" gets the next free number ("ncc00001.html"), never
//   replacing a file, so books dropped one after another can be merged.
// - A DAISY CD (a readable volume above fixed disk, with "ncc.html" and
//   "*.smil" at its root, its title not yet a library folder) is offered once
//   per run, accepted or not.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/startup.h"
#include "platform/process_starter.h"
#include "platform/volumes.h"

namespace app {

inline constexpr char kPreguntaCopiarCd[] = "¿Copiar el CD DAISY en la Biblioteca de ORBALINE?";

struct MenusOrigen {
  bool prueba_reduccion = false;  // "Prueba reducción MP3"
  bool descomprimir = false;      // "Descomprimir ZIP/RAR en Origen"
  bool daisy = false;             // an NCC ("ncc*.html"): the "Daisy2" line suits it
};

// From the origin's file names, listed once.
MenusOrigen MenusPorOrigen(const std::vector<std::string>& nombres, const OutsidePaths& programas);

// What the tick leaves on the window, from the origin and the selected
// conversion line:
// - the line: "Daisy2" (0) for an origin with an NCC, else the one selected,
//   else `linea_voz` (the default voice line);
// - the window's caption: "[Daisy2 a MP3] - ORBALINE" on line 0 and
//   "[Texto a voz] - ORBALINE" on a later one, unless it already says so;
//   unchanged with no line;
// - the button's caption: back to "C&onvertir" when no copy runs, unless it
//   holds "Mover" (the converter's results wait for it).
int LineaPorOrigen(bool daisy, int linea, int linea_voz);
std::string CaptionPorLinea(int linea, const std::string& caption);
std::string CaptionBoton(const std::string& caption, bool copia_activa);

// Renames the plain file "ncc.html" of `origen` (any letter case) to
// "ncc" + five digits + ".html": the count of the other "ncc*.html", or
// the next number free. Answers the new name; empty when nothing was renamed.
// `nombres`: the origin's file names as the tick listed them.
std::string NumerarNcc(const std::string& origen, const std::vector<std::string>& nombres);
std::string NumerarNcc(const std::string& origen);

struct CdDaisy {
  std::string titulo;
  std::string punto_montaje;
  std::string carpeta;  // its folder in the library
};

// Whether a volume's root can be read now. A network volume is looked at
// by a helper program given `limite_ms`; one that does not answer in time
// is skipped, its helper left to end on its own: while it runs the volume
// is skipped without a new one, and the tick that finds it ended reaps it
// and takes its answer. A hung server thus holds one helper, not one per
// tick.
class SondaVolumenes {
 public:
  // `orden`: the helper's argv, the mount point appended.
  explicit SondaVolumenes(int limite_ms = 500, std::vector<std::string> orden = {"test", "-r"})
      : limite_ms_(limite_ms), orden_(std::move(orden)) {}
  bool Responde(const platform::Volume& volumen);

 private:
  int limite_ms_;
  std::vector<std::string> orden_;
  std::map<std::string, platform::Process> pendientes_;
};

class DeteccionCd {
 public:
  // Whether a volume answers (a network volume that does not is skipped).
  using Listo = std::function<bool(const platform::Volume&)>;

  explicit DeteccionCd(std::string biblioteca) : biblioteca_(std::move(biblioteca)) {}

  // The first DAISY CD among `volumenes` to offer; it is then never offered
  // again this run. Volumes without a title are passed over silently.
  std::optional<CdDaisy> Buscar(const std::vector<platform::Volume>& volumenes, const Listo& listo);

  static std::string Pregunta(const CdDaisy& cd) {
    return cd.titulo + " (en " + cd.punto_montaje + "):\r\n" + kPreguntaCopiarCd;
  }

 private:
  std::string biblioteca_;
  std::vector<std::string> ofrecidos_;
};

}  // namespace app
