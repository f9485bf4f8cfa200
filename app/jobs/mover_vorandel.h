// The converter's MP3 files turned into copy-list lines ("source|target"):
// `MoverVorandel`. Only the folders of this job's texts are taken, in the
// job's order, each folder's files in numeric order ("000.mp3", "1000.mp3"),
// so that leftovers of another run never mix in. The destination's own
// numbered files are first made consecutive (RenumerarMp3) and the new ones
// continue the sequence, named by number, or by the job title and number.
#pragma once

#include <string>
#include <vector>

#include "app/core/dialogs.h"
#include "app/settings/ajustes.h"

namespace app {

// Deletes the folder's MP3 files, read-only ones too (the answer Yes to
// "delete the destination's MP3 files" before a new book is recorded).
void EliminarMp3(const std::string& carpeta);

// "Error: no hay archivos de Vorandel en [" + carpeta + "]"
std::string SinArchivosDeVorandel(const std::string& carpeta);

struct DatosMover {
  std::string carpeta_voz;            // the converter's output folder
  std::vector<std::string> textos;    // this job's texts, in order
  std::string titulo;                 // the job title (`TextoEnNombreMP3`)
  std::string destino;                // the destination field
  std::string subcarpeta;             // the subfolder's name; empty: the first text's folder
};

struct ListaMover {
  std::vector<std::string> lineas;  // empty when there is nothing to copy
  std::string error;                // SinArchivosDeVorandel, when so
};

// The converter's files of one folder in numeric order: names of three or
// more digits and ".mp3", in any letter case.
std::vector<std::string> Mp3DeVorandel(const std::string& carpeta);

// Asks "¿Eliminar archivos existentes en Destino?" when the destination
// already holds numbered files and the settings want it (Cancel: nothing to
// copy). Throws OrbalineError when the target folder cannot be made.
ListaMover MoverVorandel(const DatosMover& datos, const Ajustes& ajustes, Dialogs& dialogs);

}  // namespace app
