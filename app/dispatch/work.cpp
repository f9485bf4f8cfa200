/*
 * Holds the placeholder conversions: unpacking fails only when an archive is given or found, and
 * the chosen book group, a title list, is quoted for display and matched title by title.
 */
#include "app/dispatch/work.h"

#include "platform/mask.h"

namespace app {

void TrabajosPendientes::Descomprimir(const std::string& origen, const std::string& archivo) {
  if (!archivo.empty() || !platform::ListMatching(origen, "*.zip").empty() ||
      !platform::ListMatching(origen, "*.rar").empty())
    Falta();
}

std::string TrabajosPendientes::GrupoElegido() {
  std::string texto;
  for (const std::string& titulo : grupo_) texto += (texto.empty() ? "\"" : " + \"") + titulo + "\"";
  return texto;
}

// The group file keeps a title's line breaks as blanks (one book a line).
bool TrabajosPendientes::LibroEnGrupo(const std::string& titulo) {
  std::string enLinea;
  for (size_t i = 0; i < titulo.size(); ++i) {
    // A CR followed by LF gives a single blank, so "a\r\nb" becomes "a b".
    if (titulo[i] == '\r' && i + 1 < titulo.size() && titulo[i + 1] == '\n') continue;
    enLinea += (titulo[i] == '\r' || titulo[i] == '\n') ? ' ' : titulo[i];
  }
  for (const std::string& elegido : grupo_)
    if (elegido == enLinea) return true;
  // When no group is chosen, every title belongs.
  return grupo_.empty();
}

}  // namespace app
