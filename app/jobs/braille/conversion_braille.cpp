/*
 * Asks for the Braille page width and stores the choice as 0 or 1, which ColumnasBraille turns
 * into 34 or 42 cells.
 */
#include "app/jobs/braille/conversion_braille.h"

#include "app/core/orbaline_error.h"

namespace app {

int ColumnasBraille(int ajuste_braille) { return ajuste_braille == 1 ? 42 : 34; }

bool ConversionBraille1Click(Dialogs& dialogs, audio::Cues& cues, Ajustes& ajustes,
                             const std::string& ruta_ajustes) {
  std::string valor = kListaAnchoBraille;
  if (dialogs.DialogoEntrada("", kPreguntaAnchoBraille, valor) != kEntradaAceptada) return false;
  // Only "1", the second entry (42 columns), stores 1; any other answer stores 0, which means 34.
  const int ancho = valor == "1" ? 1 : 0;
  if (!WriteSettings(ruta_ajustes, {{kVarios, "Braille", std::to_string(ancho)}})) {
    throw OrbalineError("ORBALINE no pudo guardar su configuración en " + ruta_ajustes + ".");
  }
  ajustes.Braille = ancho;
  cues.Affirmative();
  return true;
}

}  // namespace app
