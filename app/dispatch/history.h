// The reading history: one key per DAISY book converted, its title, with the
// window's caption as value.
#pragma once

#include <string>

namespace app {

// A title as a key of the history file: "=" and line breaks become blanks,
// so the key reads back as written.
std::string ClaveDeHistorial(const std::string& titulo);

// Writes key = title, value = caption into section "Histórico DAISY leídos"
// of the history file. Answers 0 or the system's error code.
int EscribirHistorial(const std::string& ruta_historial, const std::string& titulo, const std::string& valor);

}  // namespace app
