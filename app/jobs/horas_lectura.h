// The reading time of a folder: how long its MP3 files last when played,
// read from their frames (no playing). In the destination only numbered
// files count ("00000003.mp3", "Título - 00000003.mp3"); elsewhere every
// MP3 file. A file that cannot be read counts 0 and the report goes on.
#pragma once

#include <string>

#include "app/jobs/servicios.h"

namespace app {

// Whether a base name reads as a number, once any part up to and including
// a " - " after its first character is dropped.
bool NombreNumerado(const std::string& base);

// `HorasLectura`: the MP3 files of the folder tree, a progress tone per
// file; the lengths are read on a worker. Answers "1 hora 2 minutos 3
// segundos".
std::string HorasLectura(const ServiciosTrabajo& servicios, const std::string& carpeta, bool es_destino);

// `TSClick`'s box: the two reading times.
std::string TextoDatosTiempoSonido(const std::string& origen, const std::string& destino);

}  // namespace app
