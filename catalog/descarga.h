// The download command of a chosen work: its number and CD count, the CD
// question's list, and the command template with its two placeholders.
#pragma once

#include <string>
#include <string_view>

namespace catalog {

struct NumeroObra {
  std::string numero;  // the work number
  int cds = 1;         // how many CDs the work has
};

// Splits what follows a record's byte 01 ("number_CDs"). Without "_" past
// the first byte the whole text is the number and the work has one CD; an
// unreadable count is 1; the count is at most kMaxCds.
inline constexpr int kMaxCds = 999;
NumeroObra LeerNumeroObra(std::string_view tras_01);

// The field specification of the CD question: [2 0 "CD 1|...|CD n"].
std::string ListaDeCds(int cds);

// CD number `indice` + 1 with at least two digits: "01", "02", ... "100".
std::string CdDosCifras(int indice);

// Replaces the first `marca` found without regard to (ASCII) letter case.
std::string ReemplazarPrimero(std::string_view texto, std::string_view marca, std::string_view por);

// Percent-encoding of a piece of a web address: unreserved characters
// (letters, digits, "-", ".", "_", "~") stay, every other byte is %XX.
std::string CodificarParaUrl(std::string_view s);

// The command: the first "%libro%" becomes the work number (followed by "_"
// and the CD when one was chosen), both percent-encoded; the first
// "%usuariobdonce%" becomes the access code.
std::string ComandoDescarga(std::string_view plantilla, std::string_view numero, std::string_view cd,
                            std::string_view codigo);

}  // namespace catalog
