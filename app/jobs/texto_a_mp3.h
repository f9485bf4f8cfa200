// The preparation of a text-to-speech job (`TextoAMp3`, up to the start of
// the converter): the origin's books become Windows-1252 texts, the reader
// settles their order, the pronunciation exceptions and the heading marks,
// and the converter's settings are made for the chosen voice line.
//
// Order: texts that are UTF-8 are rewritten as Windows-1252; other book
// formats go through the ANSI conversion (texto_a_ansi.h) when the origin
// is on a fixed or removable volume; the ".txt" files of the whole tree are
// collected (two of the same name, in any letter case, are refused: they
// would share the converter's folder), texts of another kind are reduced;
// then the order question, the exceptions, the names without a blank before
// their period and the heading question.
//
// What it does not know: how the converter is started and watched
// (conversor_voz.h), or how the window shows anything.
#pragma once

#include <string>
#include <vector>

#include "app/dispatch/work.h"
#include "app/jobs/servicios.h"
#include "audio/vorandel_ini.h"

namespace app {

inline constexpr char kOrigenSinArchivos[] = "Error: carpeta Origen no contiene archivos";
inline constexpr char kOrigenSinTextos[] = "Error: carpeta Origen no contiene archivos de texto";
inline constexpr char kNadaConvertible[] = "Error: no hay en Origen archivos que puedan ser convertidos";

// "Error: hay dos archivos de texto con el mismo nombre en Origen: [" + nombre + "]"
std::string MismoNombreEnOrigen(const std::string& nombre);

// The order question's text for the sorted paths.
std::string PreguntaOrden(const std::vector<std::string>& ordenada);

// A file name without the blanks before its periods ("cap 1 .txt" ->
// "cap 1.txt").
std::string SinBlancoAntesDePunto(const std::string& nombre);

// `CrearIniVoran`'s keys for the voice `linea`, from the voice settings.
// Throws OrbalineError kNoEncuentroVox when no speech library file is found.
audio::ClavesIni ClavesParaLinea(const ServiciosTrabajo& servicios, const std::string& linea);

struct TrabajoVoz {
  bool cancelado = false;            // a question was cancelled: nothing to do
  std::vector<std::string> textos;   // the texts the converter reads, in order
  std::string titulo;                // base name of the first text, or the short title of its EPUB book
  std::string subcarpeta;            // the destination subfolder's name when not the text's: its EPUB title
  audio::ClavesIni claves;           // the converter's settings
};

// The preparation for the voice `linea` ("Mujer vel normal"). `origen` is
// the checked origin folder (or a single text file). Throws OrbalineError.
TrabajoVoz PrepararTextoAMp3(const ServiciosTrabajo& servicios, Trabajos& trabajos, const std::string& origen,
                             const std::string& destino, const std::string& linea);

}  // namespace app
