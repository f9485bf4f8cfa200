/*
 * Builds the DAISY key help once from a fixed table of command groups and returns the same string
 * on every call. Each group becomes one line, its commands joined by tabs, and the lines follow
 * the heading with a blank line between each.
 */
#include "app/startup/daisy_help.h"

#include <initializer_list>
#include <string_view>

namespace app {
namespace {

std::string Build() {
  const std::initializer_list<std::initializer_list<std::string_view>> groups = {
      {"Siguiente libro, l.", "Anterior, Shift + l."},
      {"Siguiente cabecera, c.", "Anterior, Shift + c."},
      {"Siguiente párrafo, p.", "Anterior, Shift + p."},
      {"Siguiente página, g.", "Anterior, Shift + g.", "Ir a página, i."},
      {"Siguiente nivel 1 - 6, números 1 - 6.", "Anterior, Shift + números 1 - 6."},
      {"Siguiente marca, m.", "Anterior, Shift + m.", "Ir a marca, Shift + i."},
      {"Insertar marca, Control + m.", "Eliminar, CTRL + Shift + m.", "Todas, Suprimir."},
      {"Reproducir / Pausa, Espacio (o Control + p)."},
      {"Detener, Escape (o Control + d o CTRL + s)."},
      {"Principio del libro, Control + Inicio."},
      {"Subir volumen (MP3), F9.", "Bajar, Shift + F9."},
      {"Eliminar libro actual, Control + Shift + l."},
      {"Crear libro, Control + c."},
  };
  std::string text = "Biblioteca DAISY para ORBALINE:";
  for (const auto& group : groups) {
    // The separator goes before each group and not after it, which leaves no newline at the end of
    // the text.
    text += "\n\n";
    bool first = true;
    for (std::string_view command : group) {
      // The flag puts tabs only between commands. A group with one command gets no tab.
      if (!first) text += '\t';
      text += command;
      first = false;
    }
  }
  return text;
}

}  // namespace

const std::string& DaisyHelpText() {
  // A function-local static, built on the first call. C++ makes that first initialisation happen
  // once, even across threads.
  static const std::string text = Build();
  return text;
}

}  // namespace app
