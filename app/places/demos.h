// "Demos para Origen": small sample books the program brings in its "demos"
// folder, one subfolder per conversion to try, dropped into an empty origin.
#pragma once

#include <string>

#include "app/places/entorno_lugares.h"

namespace app {

inline constexpr char kOrigenNoVacio[] = "Carpeta Origen no está vacía.";

struct Demo {
  const char* menu;        // the menu item
  const char* subcarpeta;  // under the program folder's "demos"
  const char* muestra;     // mask of the sample file that must be there
};

inline constexpr Demo kDemos[] = {
    {"Libro Daisy", "daisy", "libdaisy.zip"},
    {"Texto Braille", "bra", "braille.*"},
    {"Texto MS-DOS", "dos", "ascii.*"},
    {"Braille dentro de RTF", "braenrtf", "braenrtf.rtf"},
    {"Marcar titulares en archivo", "titul", "marctit.*"},
    {"Reducir tamaño archivo texto", "redtam", "redansi.*"},
};

// Whether `carpeta` holds any entry a reader sees (hidden ones, and the
// ".hidden" list that hides them, do not count).
bool CarpetaVacia(const std::string& carpeta);

// Copies the files of the demo folder `subcarpeta` into `origen` (a file
// stands for its folder) and plays the affirmative cue. Without a file
// matching `muestra` there, the negative cue; with an origin that holds
// anything, the box kOrigenNoVacio and nothing copied. The demo folder loses
// the read-only and hidden attributes first. Answers whether it copied.
bool EnviarDemoAOrigen(EntornoLugares& entorno, const std::string& origen, const std::string& subcarpeta,
                       const std::string& muestra);

}  // namespace app
