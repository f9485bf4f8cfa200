// The page width of the Braille files the folder conversion writes
// ("Conversión a Braille..."): 34 or 42 cells a line, 28 lines a page.
// Accepting a width stores it at once in the settings file (`Braille`,
// section "Varios") and gives the affirmative cue; cancelling changes
// nothing.
#pragma once

#include <string>

#include "app/core/dialogs.h"
#include "app/settings/ajustes.h"
#include "audio/cues.h"

namespace app {

inline constexpr char kListaAnchoBraille[] = "[2 0 /s \"34 columnas / 28 líneas|42 columnas / 28 líneas\"]";
inline constexpr char kPreguntaAnchoBraille[] = "Tamaño de página Braille:";
inline constexpr int kLineasBraille = 28;

// Cells a line for the `Braille` setting: 42 when it is 1, else 34.
int ColumnasBraille(int ajuste_braille);

// Answers whether a width was chosen. Raises "ORBALINE no pudo guardar su
// configuración en <ruta>." when the settings file refuses the write (the
// record then keeps its old width).
bool ConversionBraille1Click(Dialogs& dialogs, audio::Cues& cues, Ajustes& ajustes,
                             const std::string& ruta_ajustes);

}  // namespace app
