// Test-only: the numbered-catalogue loop written the plain way, trimming the
// front of the text once per entry, searching every marker from the text's
// start and checking each title against every record kept. The one-pass
// conversion must give the very same records.
#pragma once

#include <string>
#include <vector>

#include "platform/codepage.h"

namespace catalog::referencia {

inline std::string Linea(const std::string& t, size_t desde) {
  size_t fin = desde;
  while (fin < t.size() && static_cast<unsigned char>(t[fin]) >= 0x0E) ++fin;
  return t.substr(desde, fin - desde);
}

inline std::string Recorta(std::string s, bool izquierda, bool derecha) {
  if (derecha)
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.pop_back();
  if (izquierda) {
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    s.erase(0, i);
  }
  return s;
}

inline std::vector<std::string> RegistrosNumerados(std::string t) {
  const std::string kNumero = "N.Obra BIFLOS:", kCd = " cd", kTitulo = "T\xEDtulo:", kAutor = "Autor/es:";
  std::vector<std::string> registros, titulos;
  while (t.find(kNumero) != std::string::npos) {
    size_t p = t.find(kNumero);
    std::string numero = Recorta(Linea(t, p + kNumero.size()), true, true);
    std::string cuantos;
    size_t c = t.find(kCd);
    if (c != std::string::npos) {
      t[c] = '\xFF';
      size_t d = c;
      while (d > 0 && t[d - 1] >= '0' && t[d - 1] <= '9') --d;
      cuantos = t.substr(d, c - d);
    }
    size_t pt = t.find(kTitulo);
    std::string titulo = pt == std::string::npos ? "" : Recorta(Linea(t, pt + kTitulo.size()), true, true);
    size_t pa = t.find(kAutor);
    std::string autor = pa == std::string::npos ? "" : Linea(t, pa + kAutor.size());
    if (autor.size() > 1) {
      autor = Recorta(autor, true, true);
      if (autor.size() < 2) autor = "Desconocido";
    }
    t.erase(0, p + 1);
    if (titulo.empty()) continue;
    bool visto = false;
    for (const std::string& v : titulos) visto = visto || platform::LowerAnsi(v) == platform::LowerAnsi(titulo);
    if (visto) continue;
    titulos.push_back(titulo);
    registros.push_back(titulo + '\x7F' + autor + '\x01' + numero + "_" + cuantos);
  }
  return registros;
}

}  // namespace catalog::referencia
