// Book groups: the books registered for one player, each with the share of
// the destination's free space its copy takes, and the groups of them that
// fit together; and the space report of origin and destination.
//
// The group file (orbaline.lld beside the program, removed at every start)
// holds one line per book, "[" title "]=[" share "]", the share written with
// "." whatever the locale. A line is split at its last "]=[", so titles
// holding "]" or "=" read back whole; line breaks in a title become blanks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

inline constexpr char kSinGrupos[] = "(No se ha registrado ningún Grupo de Libros)";
inline constexpr char kRecomendado[] = "(Recomendado) ";

// The share of `libres` bytes that `bytes` take, in percent; a destination
// with no free space gives infinity (never a division by zero).
double CuotaDeCopia(uint64_t bytes, uint64_t libres);

// A share as the program writes it: the shortest decimal form, cut (not
// rounded) two places after the ".". Shares too large to be finite read
// ">100".
std::string TextoCuota(double cuota);

// A title as it goes into the group file: line breaks become blanks.
std::string TituloDeGrupo(std::string_view titulo);

struct LibroDeGrupo {
  std::string titulo;
  std::string cuota;  // as written in the file
  double valor = 0;
};

// Reads one line; throws OrbalineError "Datos no válidos en lista libros
// Daisy (" line ")" or "Datos porcentaje no válidos en lista libros Daisy ("
// share ")".
LibroDeGrupo LeerLineaDeGrupo(std::string_view linea);

// Registers a book in the group file at `ruta`: fails (OrbalineError) when
// the title is already there or the share is above 100; otherwise appends
// its line and saves the file whole (a new file renamed over the old).
void RegistrarLibro(const std::string& ruta, const std::string& titulo, double cuota);

struct GruposCalculados {
  std::vector<std::string> lineas;  // as shown, the recommended one with its prefix
  int recomendada = -1;             // index into `lineas`, -1 when none
  std::vector<std::string> titulos;  // the recommended group's titles
};

// The groups of the books in `lineas` (the group file's lines, blank lines
// ignored): one pass per book, skipping that book when there are three or
// more, each adding the books whose share keeps the sum below 100. Sums
// print with at most 15 significant digits. Throws as LeerLineaDeGrupo.
GruposCalculados CalcularGrupos(const std::vector<std::string>& lineas);

// The group file's lines, CR LF or LF ended; a missing file has none.
std::vector<std::string> LineasDeGrupos(const std::string& ruta);

// The chosen group as shown and matched: every title quoted, joined by " + ".
std::string TextoGrupoElegido(const std::vector<std::string>& titulos);

// A size as the space report gives it: megabytes, or from 1024 megabytes on
// gigabytes, cut two places after the ".", with " megabytes"/" gigabytes".
std::string TextoTamano(uint64_t bytes);

// The three lines of the space report.
std::string InformeEspacio(uint64_t libres_destino, const std::string& unidad_destino, uint64_t bytes_mp3,
                           const std::string& unidad_origen, const std::string& titulo, double cuota);

}  // namespace app
