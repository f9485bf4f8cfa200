// The conversion list under "&Convertir" and the choice of line the button
// makes from what the origin holds. Knows lines and file names only.
#pragma once

#include <string>
#include <vector>

namespace app {

inline constexpr char kLineaDaisy[] = "Daisy2";
inline constexpr char kLineaAnsi[] = "*.* a texto (ANSI)";
inline constexpr char kLineaBraille[] = "*.* a Braille";
inline constexpr char kLineaSonido[] = "WAV a MP3/MP3 a WAV";

// "Daisy2", the four voice lines when the converter and its encoder library
// are present, the system's own voices, then the text, Braille and sound
// lines.
std::vector<std::string> ListaConversiones(bool con_conversor, const std::vector<std::string>& voces_sistema = {});

// One of the converter's four voice lines.
bool EsLineaDelConversor(const std::string& linea);

// The line of the first voice ("Hombre vel normal"), or -1 when the list
// has none.
int LineaDeVozPorDefecto(const std::vector<std::string>& lineas);

// A DAISY or sound file: its extension, lower-cased and cut to five
// characters, is ".smil", ".mp3", ".mpg", ".wav" or ".html".
bool EsArchivoDeLibro(const std::string& nombre);

// The kind of work a line asks for, read from its text.
enum class Trabajo { kBraille, kAnsi, kFormatoSonido, kOtro };
Trabajo TrabajoDeLinea(const std::string& linea);

// The line the button works with once the origin is listed: three or more
// book files make it the DAISY line; fewer, with the DAISY line or no line
// selected, the default voice line (when the list has one).
int ElegirLinea(int linea, int archivos_de_libro, int linea_de_voz);

}  // namespace app
