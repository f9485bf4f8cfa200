// The clip-exact export of a DAISY book (either edition), chosen by the
// setting CortarClipsDaisy: one MP3 file per heading of level
// NivelPistasDaisy or above, each holding exactly the book's clips in
// reading order (daisy/pistas.h). The sound is decoded once, cut at the
// clip boundaries to the sample, and encoded on a second thread while the
// next clips decode, at the source's rate and a bit rate not below the
// source's; tags carry the heading, the book's title and the track number.
//
// Names: the export's number (NNumNombreMP3 digits, after the MP3 files
// already in the destination; the short title first with
// TextoEnNombreMP3), then the heading made safe as a file name
// (daisy/book_names.h). Files are written directly; nothing is left for
// the copy loop. A clip beyond the end of its file is cut at the end and
// named in a message; missing or unreadable audio files are named too.
#pragma once

#include <string>

#include "app/dispatch/work.h"
#include "app/jobs/servicios.h"

namespace app {

// "Estos fragmentos del libro pasan del final de su archivo de sonido ..."
std::string MensajeClipsRecortados(const std::vector<std::string>& clips);

// The export of the book whose NCC or DAISY 3 package is `libro`, its files
// in `origen`, into `destino`. Throws OrbalineError when the book cannot
// be read or has no sound.
ResultadoDaisy ExportarPistasDaisy(const ServiciosTrabajo& servicios, const std::string& libro,
                                   const std::string& origen, const std::string& destino);

}  // namespace app
