// The conversion of an origin folder to ANSI text (`TextoAANSI`), the one
// entry point of the menu command, the "(ANSI)" line of the conversion list,
// the "/ANSI" command-line mode, the text-to-speech job and the Braille
// folder operation. Every book file of the folder (not of its subfolders)
// gets a ".txt" file of Windows-1252 text beside it; the sources stay,
// except a source already named ".txt", which its text replaces.
//
// Order: origin and destination are checked (a network, CD or RAM volume is
// refused), archives are unpacked, the PDFs go through pdftotext
// (pdf_a_ansi.h), then every HTML, Word, RTF, EPUB, DOCX, ODT, Braille-code,
// DOS or UTF-8 text is converted in folder order on a worker, the button showing "i de n"
// and each file sounding one progress tone higher; last the work files
// "<name>.@" take their ".txt" names, the caption comes back and the end cue
// sounds. A failure stops the work where it is: the files done so far get
// their ".txt" names and the failure's message is raised.
//
// What it does not know: how each format is read (ansi_archivos.h, the
// readers of text/ansi) or how the window shows the caption.
//
// Threads: called on the user interface thread; each file is converted on a
// worker through the job services' waiter, captions and cues stay on the
// calling thread.
#pragma once

#include <string>
#include <vector>

#include "app/dispatch/work.h"
#include "app/jobs/servicios.h"

namespace app {

inline constexpr char kNoHayArchivosParaConvertir[] = "No hay archivos para convertir";

// One file of the work list.
struct EntradaAnsi {
  // "pdf", "htm", "doc", "rtf", "bra", "asc", "utf" (a UTF-8 text), or a
  // zip-packed book: "epub", "docx", "odt" (text/container_kind.h).
  std::string tipo;
  std::string ruta;
  bool sustituto = false;  // a PDF whose work file holds the placeholder
};

struct OpcionesTextoAAnsi {
  // false for the Braille folder operation: Braille-code files are not
  // collected and an RTF or Word text in Braille code is not read back.
  bool braille = true;
  // false when the caller goes on with work of its own: the caption, the
  // end cue and the "No hay archivos para convertir" box are left to it.
  bool cierre = true;
};

// "Error: No puedo convertir archivos en [" + the volume's mount point + "]".
std::string NoPuedoConvertirEn(const std::string& punto_de_montaje);

// The files of `carpeta` of the given kinds, in folder order (hidden files,
// folders, work files "*.@" and names ending in "~" left out). A UTF-8 text
// ("utf") is a file of empty kind whose bytes are valid UTF-8 holding a
// multi-byte sequence.
std::vector<EntradaAnsi> ListarParaAnsi(const std::string& carpeta, const std::vector<std::string>& tipos);

// The last pass: each entry's work file, where there is one, takes the
// ".txt" name of its source (a source named ".txt" is replaced) in one
// step; a PDF placeholder replaces no existing file and is removed instead.
void NombrarTxt(const std::vector<EntradaAnsi>& lista);

// The folder operation. Answers the number of files in the work list.
int TextoAANSI(const ServiciosTrabajo& servicios, Trabajos& trabajos, const std::string& origen,
               const std::string& destino, const OpcionesTextoAAnsi& opciones = {});

}  // namespace app
