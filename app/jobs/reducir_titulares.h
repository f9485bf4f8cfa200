// The two clean-up commands over the ANSI texts of the origin: "Reducir
// tamaño TXT ANSI en Origen" (each text of the folder made small, see
// text/reduce/red_tam_txt_ansi.h) and "Marcar titulares en Origen" (a "@@@"
// line before each heading of every ".txt" of the folder and its
// subfolders, text/reduce/titulares.h).
//
// Both show the share of the work done on the button ("50%"), sound one
// progress tone higher per file, run each file on a worker through the job
// services' waiter, and give the button its caption back however they end.
// A failure stops the command where it is: the files done keep their
// results, and the message is raised as an OrbalineError.
//
// Threads: called on the user interface thread.
#pragma once

#include <string>

#include "app/jobs/servicios.h"

namespace app {

inline constexpr char kNoHayArchivosParaReducir[] = "No hay archivos para reducir";
inline constexpr char kNoPuedoCopiarEnUnidad[] = "Error: No puedo copiar archivos en la unidad seleccionada";

// "Error: no es posible utilizar [" + origen + "] como Origen".
std::string NoEsPosibleUtilizar(const std::string& origen);
// "Se marcaron titulares en <marcados> archivos ANSI de los <listados> existentes en Origen."
std::string SeMarcaronTitulares(int marcados, int listados);

// Checks the pair, refuses a network, CD or RAM volume, and reduces every
// text of the origin folder (files of no other kind, work files "*.@" left
// out). No text: the box "No hay archivos para reducir". The end: the
// information beep. Answers the number of texts reduced.
int ReducirTamTxt(const ServiciosTrabajo& servicios, const std::string& origen, const std::string& destino);

struct ResultadoMarcas {
  int marcados = 0;
  int listados = 0;
};

// Marks the headings of every ".txt" of the origin folder and its
// subfolders. A text the marks make no longer is left as it was and counts
// as not marked; a longer one replaces its source in one step. All marked:
// the affirmative cue; else the box saying how many were.
ResultadoMarcas MarcarTitularesEnOrigen(const ServiciosTrabajo& servicios, const std::string& origen);

}  // namespace app
