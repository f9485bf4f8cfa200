// Downloaded library catalogues: recognising the two known text formats and
// turning them into the records of a ".dc" file. Everything here works on
// Windows-1252 bytes; the markers are the catalogues' own words.
//
// The numbered format (entries with "N.Obra BIFLOS:", a CD count before
// " cd", "Título:" and "Autor/es:") gives title 7F author 01 number "_" CDs;
// the other format (blocks of "Código: ", author, "Título: " ... "Corregido")
// gives title 7F author. Each title is kept once, compared without regard to
// case, the first record winning.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace catalog {

// Called every 50 records of the numbered format and every 6000 lines of
// the other one: the caller sounds the next progress tone.
using Avance = std::function<void()>;

inline constexpr char kSeparadorAutor = '\x7F';
inline constexpr char kSeparadorNumero = '\x01';

// A downloaded text as the catalogue rules read it: a text that is valid
// UTF-8 holding non-ASCII bytes, or that starts with a UTF-8 byte-order
// mark, becomes Windows-1252 ("?" for characters without a form there);
// any other text is taken as it is.
std::string TextoDeCatalogo(std::string bytes);

// Whether the (already Windows-1252) text is a catalogue of either format.
bool EsCatalogo(std::string_view texto);
// The same for a file; false when it cannot be read.
bool EsCatalogoArchivo(const std::string& ruta);

// The records of a catalogue text in file order (each title once).
std::vector<std::string> ObtenerRegistros(std::string texto, const Avance& avance = {});
// The numbered format alone, in one pass over the text.
std::vector<std::string> RegistrosNumerados(std::string texto, const Avance& avance = {});
// The other format.
std::vector<std::string> RegistrosTiflo(std::string_view texto, const Avance& avance = {});

// Alphabetical order without regard to Windows-1252 letter case (accented
// letters included), byte order deciding between records that differ only
// in case.
void OrdenarRegistros(std::vector<std::string>& registros);
bool AntesQue(std::string_view a, std::string_view b);

// The ".dc" file content: every record followed by CR LF.
std::string ContenidoDc(const std::vector<std::string>& registros);

// The lines of a text: a line ends at LF, CR LF or a lone CR.
std::vector<std::string_view> Lineas(std::string_view texto);

struct ResultadoConversion {
  int error = 0;           // 0, or the system's code of a failed write (the source then stays)
  size_t registros = 0;    // records written
  std::string ruta_dc;     // the ".dc" written; empty when none
  bool origen_borrado = false;
};

// Converts the downloaded catalogue `ruta` into `carpeta`/<its name>.dc
// (sorted records, written as a new file renamed over any old one), then
// makes the source writable and deletes it. A text without records gives no
// ".dc" and is deleted all the same; when the ".dc" cannot be written the
// source stays, so nothing downloaded is lost.
ResultadoConversion ObtenerDatosCatalogo(const std::string& ruta, const std::string& carpeta,
                                         const Avance& avance = {});

}  // namespace catalog
