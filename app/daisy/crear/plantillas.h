// The texts of a DAISY book project: time texts, entry keys, the templates
// of navigation entries and clips, and how typed text and titles go into
// them (Windows-1252 bytes, markup characters escaped, letters without a
// Windows-1252 form as numeric references).
//
// Project files (ncc.obj and one ".obj" per sound) hold one line per entry
// or clip, each starting with its key "[n]"; the same key links an entry of
// ncc.obj to its clip in a sound's .obj.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app::crear {

// Milliseconds as seconds with three decimals: 5 -> "0.005", 83250 -> "83.250".
std::string TextoTiempo(long long ms);

// hh:mm:ss of a length in milliseconds (seconds cut).
std::string TextoHoras(long long ms);

// The first key "[n]", n from 0 below 32767, whose text occurs nowhere in
// `ncc_obj`; "" when all are taken.
std::string ClaveLibre(std::string_view ncc_obj);

// The key at the start of a project line ("[12]"), "" when it has none.
std::string ClaveDeLinea(std::string_view linea);

enum class TipoEntrada { kPagina, kParrafo, kEncabezamiento };

// The entry template of a kind, with %smil% and %txt% filled; %id% (and a
// page's %numpag%) stay for the generation.
std::string PlantillaEntrada(TipoEntrada tipo, int nivel, std::string_view smil, std::string_view txt);
// The clip template with %archivosonido% and %principio% filled.
std::string PlantillaClip(std::string_view archivo_sonido, std::string_view principio);

inline constexpr char kMarcaFinal[] = "%final%";
inline constexpr char kFinClip[] = "clip-end=\"npt=";

// The kind of an entry line (its key taken off or not); false when it is
// none of the three.
bool TipoDeLinea(std::string_view linea, TipoEntrada& tipo, int& nivel);

// How an entry is named in "Datos actuales": "Página", "Párrafo",
// "Encabezamiento 2" (UTF-8).
std::string NombreEntrada(TipoEntrada tipo, int nivel);

// "&", "<", ">" and '"' as their entities.
std::string EscaparXml(std::string_view texto);

// A UTF-8 text as Windows-1252 bytes for a book file: escaped, letters
// without a Windows-1252 form written as "&#n;".
std::string TextoLibro(std::string_view utf8);

// The %txt% of an entry typed as `texto` (UTF-8): "·" when it is empty or
// one of the preset texts ("Capítulo n", "Siguiente número de página"),
// else TextoLibro(texto).
std::string TextoEntrada(std::string_view texto);

// The preset text of "&Texto" for heading number n.
std::string TextoCapitulo(int n);

// Lines of a project file (CR LF or LF; no empty last line) and back (CR LF).
std::vector<std::string> Lineas(std::string_view texto);
std::string UnirLineas(const std::vector<std::string>& lineas);

}  // namespace app::crear
