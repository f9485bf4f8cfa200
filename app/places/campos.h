// The rules of the origin and destination fields, over paths: what a typed
// text becomes, what a file chosen in the file dialog makes of the origin,
// which files sound like a book while the reader browses, and the short form
// of a path. Widgets, cues and questions are the window's.
#pragma once

#include <string>

namespace app {

// The question a key press in a read-only field asks first.
inline constexpr char kPreguntaEscribirOrigen[] = "¿Necesita escribir en el Cuadro de Edición Origen?";
inline constexpr char kPreguntaEscribirDestino[] = "¿Necesita escribir en el Cuadro de Edición Destino?";

// A field's text after a key press: "\" becomes "/"; a text that is not an
// absolute path (an empty one included) gives `carpeta_por_defecto`. An
// archive named in the field stays as it is: the conversion button unpacks
// an archive origin.
std::string NormalizarCampo(const std::string& texto, const std::string& carpeta_por_defecto);

// Whether a file sounds like a book: a ".smil" file, an ".html" file whose
// name holds "ncc" at its first or second character, a ".zip" or ".rar"
// file, or any file whose content is not of the "bin" kind.
bool EsComoLibro(const std::string& archivo);

// The first file of a folder as the file searches list it (name order,
// hidden entries and folders left out); "" when the folder holds none.
std::string PrimerArchivo(const std::string& carpeta);

// Whether entering `carpeta` sounds: its first file is book-like.
bool CarpetaComoLibro(const std::string& carpeta);

// The origin a file chosen in the file dialog gives: a ".zip" or ".rar" file
// is the origin itself, any other file gives its folder (without a trailing
// "/"); a conversion lists the origin as a folder, so a sound file or any
// other binary file cannot be an origin on its own.
std::string OrigenDeArchivoElegido(const std::string& archivo);

// The file name the file dialog is preset to after a folder was chosen on a
// volume of a type above fixed disk: the folder's "ncc.html"; else "".
std::string ArchivoPropuesto(const std::string& carpeta);

// The short form of a path: there are no short names here, so an existing
// path is its own short form; a path that does not exist gives "".
std::string NombresCortos(const std::string& ruta);

}  // namespace app
