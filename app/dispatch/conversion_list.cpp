/*
 * Builds the conversion list, classifies lines and file names, and picks the line the convert
 * button uses. Lines are recognised only by their text: exact matches for the four voice lines,
 * substrings for the work kind. Book files are recognised by a lower-cased extension.
 */
#include "app/dispatch/conversion_list.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace app {
namespace {

// The four voice lines go right after "Daisy2", so the first of them, when present, sits at index
// 1.
constexpr std::array<std::string_view, 4> kLineasDeVoz = {"Hombre vel normal", "Hombre vel rápida",
                                                          "Mujer vel normal", "Mujer vel rápida"};

std::string Lower(std::string s) {
  // The cast to unsigned char keeps bytes above 127, such as those in UTF-8 text, within tolower's
  // valid range.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

}  // namespace

std::vector<std::string> ListaConversiones(bool con_conversor, const std::vector<std::string>& voces_sistema) {
  std::vector<std::string> lineas = {kLineaDaisy};
  if (con_conversor) lineas.insert(lineas.end(), kLineasDeVoz.begin(), kLineasDeVoz.end());
  lineas.insert(lineas.end(), voces_sistema.begin(), voces_sistema.end());
  // The three tail lines are left out when the last line already contains "*.* a ".
  if (lineas.back().find("*.* a ") == std::string::npos) {
    lineas.insert(lineas.end(), {kLineaAnsi, kLineaBraille, kLineaSonido});
  }
  return lineas;
}

bool EsLineaDelConversor(const std::string& linea) {
  return std::find(kLineasDeVoz.begin(), kLineasDeVoz.end(), linea) != kLineasDeVoz.end();
}

int LineaDeVozPorDefecto(const std::vector<std::string>& lineas) {
  const auto it = std::find(lineas.begin(), lineas.end(), kLineasDeVoz[0]);
  return it == lineas.end() ? -1 : static_cast<int>(it - lineas.begin());
}

bool EsArchivoDeLibro(const std::string& nombre) {
  const size_t slash = nombre.find_last_of('/');
  const size_t dot = nombre.find_last_of('.');
  // "/l/mp3" has no dot, and "/l.mp3/h" has its dot in a folder name; neither is a book file.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  // Keeps the dot plus four characters: ".htmlx" becomes ".html" and matches, while ".mp3x" stays
  // as it is and does not.
  const std::string ext = Lower(nombre.substr(dot, 5));
  return ext == ".smil" || ext == ".mp3" || ext == ".mpg" || ext == ".wav" || ext == ".html";
}

Trabajo TrabajoDeLinea(const std::string& linea) {
  // The first match wins, so a line holding both "Braille" and "(ANSI)" counts as Braille.
  if (linea.find("Braille") != std::string::npos) return Trabajo::kBraille;
  if (linea.find("(ANSI)") != std::string::npos) return Trabajo::kAnsi;
  if (linea.find("3/M") != std::string::npos) return Trabajo::kFormatoSonido;
  return Trabajo::kOtro;
}

int ElegirLinea(int linea, int archivos_de_libro, int linea_de_voz) {
  if (archivos_de_libro >= 3) return 0;
  if ((linea <= 0) && linea_de_voz >= 0) return linea_de_voz;
  return linea;
}

}  // namespace app
