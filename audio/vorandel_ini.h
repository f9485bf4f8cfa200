// The converter's settings file as ORBALINE writes it before every preview
// and job: 24 option lines "Key=Value" in a fixed order, made from the voice
// settings and the selected line of the conversion list. The file is made
// from nothing each time and holds no section line (the converter's parser
// would refuse one).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "audio/voice_settings.h"

namespace audio {

inline constexpr char kNoEncuentroVox[] = "Error: no encuentro archivo [VOX.DLL]";

struct DatosIniVoran {
  std::string vox_recordado;   // the speech library found at start-up
  std::string vox_ajustes;     // key `VOX` of "Detalles de copia"
  std::string destino;         // Temp/TMP3Temp
  std::string linea;           // the selected line's text
  std::string idiomas;         // installed-language list, " UK US SP "
  int bit_rate = 32;           // kbit/s, 32..128
  std::string encoder;         // full path of the encoder library
};

using ClavesIni = std::vector<std::pair<std::string, std::string>>;

// The speech library to use: the remembered one when it is a file, else the
// settings' `VOX` when that is one; "" when neither is (the caller then
// fails with kNoEncuentroVox).
std::string BibliotecaVox(const DatosIniVoran& datos);

// The 24 keys in order, `VOXDLL` naming `vox` (BibliotecaVox's answer).
ClavesIni ClavesIniVoran(const AjustesVoz& voz, const DatosIniVoran& datos, const std::string& vox);

// Sets a key already in the list (names compared without regard to case),
// or appends it.
void PonerClave(ClavesIni& claves, const std::string& clave, const std::string& valor);

// The file's bytes: one "Key=Value" line each, LF ends, UTF-8.
std::string TextoIniVoran(const ClavesIni& claves);

// Replaces the file at `ruta` with those lines. Answers 0 or the errno.
int EscribirIniVoran(const std::string& ruta, const ClavesIni& claves);

}  // namespace audio
