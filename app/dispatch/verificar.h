// The checks the conversion button makes before any work: the working
// folders exist, origin and destination are usable and differ, the
// destination takes a file, and the origin's loose ends are tidied (plain
// texts get ".txt", leftover "*.@" work files go).
//
// A failure is an OrbalineError with the message the reader hears; it comes
// before anything in the destination has changed.
#pragma once

#include <string>

#include "app/dispatch/ventana.h"

namespace app {

// The program's working folders, each with its trailing "/".
struct CarpetasDeTrabajo {
  std::string temp;              // Temp/
  std::string prueba_reduccion;  // Temp/PrbRed/
  std::string voz;               // Temp/TMP3Temp/
};

// The working folders under a program folder (given with its trailing "/").
CarpetasDeTrabajo CarpetasDeTrabajoEn(const std::string& carpeta_programa);

// Whether `ruta` lies inside one of the working folders.
bool EnCarpetasDeTrabajo(const CarpetasDeTrabajo& carpetas, const std::string& ruta);

struct OrigenVerificado {
  std::string origen;   // the folder to work on
  std::string archivo;  // the archive given as origin, to unpack; else empty
};

// Checks `ventana.origen` and `ventana.destino`. A destination that cannot
// take a file puts `destino_anterior` back into the field before failing.
// `subcarpeta_en_destino` (`SubcarpetaEnDestino`) allows one folder for both.
OrigenVerificado VerificarOrigenDestino(Ventana& ventana, const CarpetasDeTrabajo& carpetas,
                                        bool subcarpeta_en_destino);

// Whether two paths name one folder on disk (device and inode); a path that
// does not exist is the same as another only when spelled alike.
bool MismaCarpeta(const std::string& a, const std::string& b);

}  // namespace app
