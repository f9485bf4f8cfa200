// A ".dc" catalogue file as the search window browses it: its works in file
// order, its authors, and the works of one author.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace catalog {

struct Obra {
  std::string titulo;  // Windows-1252, as stored
  std::string autor;
  std::string numero;  // what follows the byte 01: number "_" CDs
  bool con_numero = false;
};

class Catalogo {
 public:
  // Every non-empty line is a work: the title up to the byte 7F, the author
  // up to the byte 01, the number after it. A line without 7F is a title
  // without author; a line without 01 has no number.
  static Catalogo Cargar(std::string_view bytes);

  const std::vector<Obra>& Obras() const { return obras_; }
  bool Vacio() const { return obras_.empty(); }
  // Whether any work carries a number (the catalogue can be downloaded from).
  bool ConNumeros() const { return con_numeros_; }

  // The authors, sorted without regard to case, each once, without entries
  // shorter than 2 bytes.
  std::vector<std::string> Autores() const;

  // The works whose author field begins with `autor` (letter case aside),
  // in file order.
  std::vector<size_t> ObrasDelAutor(std::string_view autor) const;

 private:
  std::vector<Obra> obras_;
  // Every work's author in lower case, one after the other (read in order
  // by each author search), and where each begins; one more at the end.
  std::string autores_min_;
  std::vector<size_t> inicio_autor_{0};
  bool con_numeros_ = false;
};

// A title as the history may hold it in short form: only its bytes from 'A'
// (41) upward.
std::string TituloReducido(std::string_view titulo);

}  // namespace catalog
