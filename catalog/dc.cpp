/*
 * Loads ".dc" lines into works, building alongside them one lower-case string of all authors and
 * the offset where each begins. Cargar appends to obras_, autores_min_ and inicio_autor_ together,
 * so inicio_autor_ always holds one more offset than there are works; ObrasDelAutor relies on that
 * to slice work i's author.
 */
#include "catalog/dc.h"

#include "catalog/catalogo.h"
#include "platform/codepage.h"

namespace catalog {

Catalogo Catalogo::Cargar(std::string_view bytes) {
  Catalogo c;
  for (std::string_view linea : Lineas(bytes)) {
    if (linea.empty()) continue;
    Obra o;
    // With no 7F, a is npos and substr(0, npos) makes the whole line the title.
    size_t a = linea.find(kSeparadorAutor);
    o.titulo = std::string(linea.substr(0, a));
    if (a != std::string_view::npos) {
      std::string_view resto = linea.substr(a + 1);
      size_t n = resto.find(kSeparadorNumero);
      o.autor = std::string(resto.substr(0, n));
      if (n != std::string_view::npos) {
        o.numero = std::string(resto.substr(n + 1));
        o.con_numero = true;
        c.con_numeros_ = true;
      }
    }
    c.autores_min_ += platform::LowerAnsi(o.autor);
    // Offset i+1 ends author i; the initial 0 begins the first.
    c.inicio_autor_.push_back(c.autores_min_.size());
    c.obras_.push_back(std::move(o));
  }
  return c;
}

std::vector<std::string> Catalogo::Autores() const {
  std::vector<std::string> autores;
  autores.reserve(obras_.size());
  for (const Obra& o : obras_) {
    if (o.autor.size() >= 2) autores.push_back(o.autor);
  }
  OrdenarRegistros(autores);
  std::vector<std::string> unicos;
  std::string anterior;
  for (auto& a : autores) {
    std::string clave = platform::LowerAnsi(a);
    // After sorting, case variants sit together and the first stays, e.g. "DE LA ROSA, Ana" over
    // "de la Rosa, Ana" by the byte tie-break.
    if (!unicos.empty() && clave == anterior) continue;
    anterior = std::move(clave);
    unicos.push_back(std::move(a));
  }
  return unicos;
}

std::vector<size_t> Catalogo::ObrasDelAutor(std::string_view autor) const {
  std::string buscado = platform::LowerAnsi(autor);
  std::vector<size_t> indices;
  const std::string_view todos(autores_min_);
  for (size_t i = 0; i < obras_.size(); ++i) {
    const size_t desde = inicio_autor_[i];
    // The length check keeps the comparison inside author i's slice; otherwise a short author
    // could match by running into the next one.
    if (inicio_autor_[i + 1] - desde >= buscado.size() && todos.substr(desde, buscado.size()) == buscado)
      indices.push_back(i);
  }
  return indices;
}

std::string TituloReducido(std::string_view titulo) {
  std::string r;
  for (char c : titulo) {
    // Drops digits, blanks and punctuation below 'A', but keeps accented bytes and symbols such as
    // '_'.
    if (static_cast<unsigned char>(c) >= 0x41) r.push_back(c);
  }
  return r;
}

}  // namespace catalog
