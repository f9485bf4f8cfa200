// Pronunciation exceptions: accesori/ExcepPro.txt holds lines "key=
// replacement"; before a job, every word of the texts that equals a key is
// replaced. A plain key matches the word in any letter case; a key in double
// quotes matches only the word written exactly as between the quotes.
// Longer words that merely begin with a key are left alone.
//
// Texts are Windows-1252 bytes; a line ends at CR (an LF after it belongs to
// that end) and every line is written back ending with CR LF. Each entry
// makes one pass over the text, so the work grows with entries × text, never
// with the number of matches.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace audio {

inline constexpr char kSinArchivosMp3[] = "Error: no hay archivos para convertir a MP3";
inline constexpr char kFormatoExcepPro[] = "Error en formato de archivo ExcepPro.txt";

struct Excepcion {
  std::string clave;      // as written, quotes included
  std::string reemplazo;
};

// The entries of the exceptions file's text: every line holding "=", split
// at its first "=". Lines end at LF, CR LF or CR.
std::vector<Excepcion> LeerExcepciones(std::string_view texto);

// The text with the exceptions applied; `cambiado` tells whether any word
// was replaced.
std::string AplicarExcepciones(std::string_view texto, const std::vector<Excepcion>& excepciones, bool& cambiado);

// The whole step over files: reads `ruta_excepciones` (a missing file has no
// entries; a file that is not plain text throws std::runtime_error with
// kFormatoExcepPro), and writes each text with a replacement into
// `carpeta_temp` under its own name. Answers the paths of those copies.
// A text that cannot be read or a copy that cannot be written throws
// std::runtime_error "Imposible abrir [path] para lectura" / "para escritura".
std::vector<std::string> ExcepPro(const std::vector<std::string>& textos, const std::string& ruta_excepciones,
                                  const std::string& carpeta_temp);

}  // namespace audio
