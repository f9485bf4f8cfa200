/*
 * Writes one reading-history entry to an INI-style file, blanking the characters that would break
 * its key or line so the entry reads back as written.
 */
#include "app/dispatch/history.h"

#include <cerrno>

#include "app/settings/settings_paths.h"
#include "platform/ini_file.h"

namespace app {

std::string ClaveDeHistorial(const std::string& titulo) {
  std::string key = titulo;
  for (char& c : key) {
    if (c == '=' || c == '\r' || c == '\n' || c == '\0') c = ' ';
  }
  return key;
}

int EscribirHistorial(const std::string& ruta_historial, const std::string& titulo, const std::string& valor) {
  std::string value = valor;
  for (char& c : value) {
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  }
  platform::IniFile ini(ruta_historial);
  // A refused write answers EINVAL; otherwise the answer is Flush's code.
  if (!ini.WriteString(kHistoricoDaisyLeidos, ClaveDeHistorial(titulo), value)) return EINVAL;
  return ini.Flush();
}

}  // namespace app
