// The converter's command line after the mode was chosen: leading switches
// and options (arguments starting with "/" that are not absolute paths of
// files), then the inputs.
#pragma once

#include <string>
#include <vector>

#include "converter/settings.h"

namespace converter {

// Applies "/TEST", "/RIPRENDI", "/R" (without regard to case) and options in
// order, clearing the layout-option mark first; answers the inputs. Throws
// "Parametro non valido <argument>" for an invalid one, "Nessun file di
// testo specificato nella riga comandi" when a new conversion has no input,
// and "Il file di ripristino non esiste" when inputs follow a resume switch.
std::vector<std::string> ApplyCommandLine(const std::vector<std::string>& args,
                                          ConverterSettings& settings);

}  // namespace converter
