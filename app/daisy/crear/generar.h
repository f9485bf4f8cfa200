// Making the book of a project in the instant-reading library: one SMIL
// file per sound .obj, the NCC (ncc.html) from ncc.obj, and the project's
// MP3 files, into library/<title>/.
//
// Everything is checked and written beside the library's book first: a
// damaged project file or a clip whose MP3 is missing stops the generation
// before the library is touched. The old book is swapped out whole (to the
// Trash) only once the new one is complete; a book this system did not make
// is replaced only when the reader agrees. The reader's marks of the old
// book (info_di/ncc.md) are kept; the rest of its reading index goes, so
// that it is built again.
#pragma once

#include <functional>
#include <string>

namespace app::crear {

inline constexpr char kErrorCarpetaBiblioteca[] = "Error: No He podido crear carpeta en Biblioteca DAISY";

struct ServiciosGeneracion {
  // The length in milliseconds of an MP3 file; -1 when it cannot be read.
  std::function<long long(const std::string& ruta)> duracion;
  // "¿Sustituir el libro <título> de la Biblioteca DAISY?": true to go on.
  std::function<bool(const std::string& pregunta)> sustituir;
  // Moves an old book folder away (the Trash); 0 or an error code.
  std::function<int(const std::string& ruta)> a_papelera;
  std::string fecha;  // dd-mm-yyyy
};

enum class Generado { kPocasEntradas, kNoSustituido, kHecho };

// Throws OrbalineError with the message to show when it cannot be done.
Generado GenerarLibro(const std::string& carpeta_proyecto, const std::string& biblioteca,
                      const ServiciosGeneracion& servicios);

// Today as dd-mm-yyyy.
std::string FechaDeHoy();

// The question asked before replacing a book of that title.
std::string PreguntaSustituir(const std::string& titulo);

}  // namespace app::crear
