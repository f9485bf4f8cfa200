// A DAISY book in the origin becomes a plain folder of MP3 files on the
// destination whose name order is the book's reading order: every audio
// file the SMIL files play, whole and once, in order of first reference,
// numbered after the files already there (or under their own names in the
// keep-names mode), then the sound files beside them that no SMIL file
// plays, under their own names. The copying itself is the copy loop's: this
// unit answers the copy list and the messages to show once it has ended.
//
// Reduced MP3 files waiting in the work folder are taken instead of the
// origin's; a file whose reduction failed is taken from the origin. A book
// of WAV files only is first converted by lame, each MP3 beside its WAV in
// the origin (which must take new files); a WAV lame failed on is copied as
// it is and named in a message. In the keep-names mode the kept SMIL files,
// here and in the origin, then name the MP3 files instead of the WAV files
// that were converted, and those WAV files are removed. Names
// of folders and files come from the title (daisy/book_names.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/dispatch/work.h"
#include "app/jobs/servicios.h"

namespace app {

inline constexpr char kErrorNoEscribirEnOrigen[] =
    "Error: no se puede realizar esta operación porque no se puede escribir en Origen";
inline constexpr char kPreguntaEliminarEnDestino[] = "¿Eliminar archivos existentes en destino?";

// The bytes the book's sound files (".mp?" of the origin folder, or of the
// folder of an origin that names a file) will take on the destination;
// divided by 6 (`calidad` 0) or 3 when they are to be reduced first.
uint64_t TamDeCopiaDaisy(const std::string& origen, bool reducir, int calidad);

// "El siguiente archivo no forma parte ..." with the names, each on a line.
std::string MensajeArchivosAjenos(const std::vector<std::string>& nombres);
// "El siguiente archivo, que forma parte del libro DAISY, no existe." ...
std::string MensajeArchivosAusentes(const std::vector<std::string>& nombres);

// Whether the origin (a folder, or the folder of the file it names) holds
// WAV files yet takes no new file: its book could not be converted there.
bool OrigenWavNoEscribible(const std::string& origen);

struct OpcionesDaisyMp3 {
  bool conservar_nombres = false;  // the audio files' own names, with the NCC and SMIL files
  bool preguntar_eliminacion = true;  // false in the "/Daisy" mode
};

// The conversion of the book whose (possibly merged) NCC is `ncc` and whose
// files are in the folder `origen`. Throws OrbalineError with the reading's
// message. The deletion question's Cancel answers `cancelado`.
ResultadoDaisy LeerHtml(const ServiciosTrabajo& servicios, const OpcionesDaisyMp3& opciones, const std::string& ncc,
                        const std::string& origen, const std::string& destino);

}  // namespace app
