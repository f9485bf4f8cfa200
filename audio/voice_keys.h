// The keys of the conversion list that change the voice settings, each
// answered by a tone: F2 the synthesis rate, Shift+F2 the upsampling, F3 the
// voice, F4 the speed, F6 the pitch, F7 whether titles are spoken, F8 the
// language; Enter asks for a spoken preview. A key on a line it does not
// apply to gives the negative cue and changes nothing.
//
// Values change in memory only; they are stored before the next job.
#pragma once

#include <string>
#include <vector>

#include "audio/cues.h"
#include "audio/voice_settings.h"

namespace audio {

enum class TeclaVoz { kF2, kF3, kF4, kF6, kF7, kF8, kEnter, kOtra };

struct TonosVoz {
  int forma = 1;               // `SonDef`, wave form of the tones
  double hz_afirmativo = 880;  // `fSonDefAfirm`
  double hz_negativo = 440;    // `fSonDefNeg`
};

struct TeclaPulsada {
  TeclaVoz tecla = TeclaVoz::kOtra;
  bool shift = false;
  bool alt = false;  // Alt held: the key does nothing
};

enum class AccionVoz { kNada, kVistaPrevia };

struct ResultadoTecla {
  AccionVoz accion = AccionVoz::kNada;
  int linea = -1;  // for the preview: the line to select and speak
};

// The tone of a step value: value × 220 × 1.0594631 Hz.
double HzDePaso(int valor);

// `TiposCopia1KeyUp`: `linea` is the selected line (-1 for none), `lineas`
// the list, `idiomas` the installed-language list (" SP IT ").
ResultadoTecla TiposCopia1KeyUp(const TeclaPulsada& tecla, int linea, const std::vector<std::string>& lineas,
                                const std::string& idiomas, AjustesVoz& voz, const TonosVoz& tonos, Cues& cues);

// The next value of `Idioma` in the list (F8): past the current code and
// the blank after it, back to 2 (the first code) at the list's end.
int SiguienteIdioma(const std::string& idiomas, int idioma);

}  // namespace audio
