// The reader's voice settings for text to speech: twelve integers kept in
// memory from start-up and stored in section "Detalles de copia" of
// orbaline.ini before each job, plus the tables that turn their steps into
// the converter's speed, pitch and voice numbers.
//
// Knows the settings file and the conversion list's line texts; nothing of
// widgets or of the converter's own file.
#pragma once

#include <string>

namespace audio {

struct AjustesVoz {
  int VozPorDefecto = 1;  // the conversion-list line selected at start
  int Muestreo = 11;      // 8 or 11 (kHz)
  int Remuestreo = 1;     // 0..1: the converter upsamples by four
  int VelNormal = 4;      // 1..5
  int VelRapida = 2;      // 1..5
  int VelSapi5 = 3;       // 1..5
  int TonoHombre = 3;     // 1..5
  int TonoMujer = 3;      // 1..5
  int LeerTitulo = 1;     // 0..1
  int VozHombre = 1;      // 1..5
  int VozMujer = 1;       // 1..3
  int Idioma = 2;         // 1-based position in the installed-language list
};

// The values a voice line gives the converter.
struct ValoresVoz {
  int velocidad = 0;
  int tono = 0;
  int voz = 0;
};

// Speed, pitch and voice for the line's text: "rápida" picks the fast speed
// table, a line beginning "Mujer vel " the female pitch and voice, any other
// the male ones. Steps outside 1..5 (1..3 for the female voice) count as 1.
ValoresVoz ValoresDeLinea(const AjustesVoz& voz, const std::string& linea);

// The language code that begins at 1-based position `idioma` of the
// installed-language list (" UK US SP "), up to the next blank; "sp" when
// no code begins there.
std::string CodigoDeIdioma(const std::string& idiomas, int idioma);

// `VozPorDefecto`: the selected line (`seleccionada`, -1 for none) becomes
// the default line (1 for line 0 or none). With `escribir` the twelve keys
// are written to `ruta_ini`; answers false when that write failed. Without
// it they are read (each keeping its value when missing or out of range).
bool GuardarVozPorDefecto(const std::string& ruta_ini, int seleccionada, AjustesVoz& voz);
// Reads the twelve keys and answers the line to select: the stored default,
// or 1 when it is not below `lineas`.
int LeerVozPorDefecto(const std::string& ruta_ini, int lineas, AjustesVoz& voz);

}  // namespace audio
