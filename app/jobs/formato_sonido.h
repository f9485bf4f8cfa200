// Changing the sound format of the origin's files with lame: every ".wav"
// to ".mp3", or every ".mp3" to ".wav" (any case), into the origin itself
// or, with `CFSEnDestino`, into the destination. The reader picks the
// direction in a file dialog by its file type; only the type counts.
//
// What it does not know: the dialog (the window asks), or the recordings
// of the platform voices that also end here.
#pragma once

#include <string>
#include <vector>

#include "app/jobs/servicios.h"

namespace app {

inline constexpr char kTituloFormatos[] = "Elija formatos en Tipo de Archivo";
inline constexpr char kTipoWavAMp3[] = "Wav a MP3 (*.wav)";
inline constexpr char kTipoMp3AWav[] = "MP3 a Wav (*.mp3)";

enum class FormatoSonido { kNinguno = 0, kWavAMp3 = 1, kMp3AWav = 2 };

// The origin's files to convert, in name order (the folder itself, hidden
// ones left out).
std::vector<std::string> ListaFormato(const std::string& origen, FormatoSonido formato);

// `CambiarFormatoSonido` once the direction is chosen: empties
// Temp/TMP3Temp, converts the listed files one lame at a time, then plays
// the end cue; with failures, the negative cue and the error instead. No
// file to convert: nothing happens.
void CambiarFormatoSonido(const ServiciosTrabajo& servicios, FormatoSonido formato, const std::string& origen,
                          const std::string& destino);

// `CambiarFSonido`'s batch over `nombres` from `fuente` into `carpeta`.
void CambiarFSonido(const ServiciosTrabajo& servicios, FormatoSonido formato, const std::vector<std::string>& nombres,
                    const std::string& fuente, const std::string& carpeta);

}  // namespace app
