// Making MP3 files smaller with lame: the origin's sound files re-encoded at
// 8 kbit/s (an eighth, `CalidadReduccion` 0) or 16 kbit/s (a quarter, 1)
// into the work folder Temp, where the caller takes them; and the trial,
// which reduces one sample file both ways into Temp/PrbRed beside an
// unreduced copy, so the reader can compare the three.
//
// What it does not know: what the caller does with the reduced files, or
// how the reader listens to the trial.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/jobs/servicios.h"

namespace app {

// The origin's sound files to reduce, in name order: ".mp3", ".mpg" and
// ".wav" (any case) in the folder itself, hidden ones left out. Each loses
// its read-only attribute; a ".mpg" is renamed ".mp3" and listed under that
// name, but never over an existing file (it is then left out).
std::vector<std::string> ListaReduccion(const std::string& origen);

// `ReducirTamMP3Click`: every listed file becomes Temp/<name>.mp3. No file
// to reduce: nothing happens. Failures are reported after the batch
// (InformarFallidos).
void ReducirTamMP3(const ServiciosTrabajo& servicios, const std::string& origen, int calidad);

// The trial's sample: the smallest ".mp3" or ".wav" of the origin of 20001
// to 999999 bytes (the first of that size in name order); "" when none.
std::string MuestraDePrueba(const std::string& origen);

// `PruebaReduccion1Click`: empties Temp/PrbRed, copies the sample there as
// "sin_red" plus its extension and reduces it to "<zeros>0.mp3" (an eighth)
// and "<zeros>1.mp3" (a quarter), names of `NNumNombreMP3` digits. Answers
// false, doing nothing, when the origin has no sample.
//
// With `escuchar`, when the trial folder then holds trial files
// ("*000.???"), they are handed to it (the listening window) and emptied
// from the folder once it returns, also when it fails; files lame could not
// make are reported after that.
bool PruebaReduccion(const ServiciosTrabajo& servicios, const std::string& origen,
                     const std::function<void(const std::string& carpeta)>& escuchar = {});

}  // namespace app
