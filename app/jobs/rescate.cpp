/*
 * Watches a folder for ZIP files that appear, and rescues downloaded archives from the documents
 * folder into an empty default origin folder. HacerLista must run before Buscar, which compares a
 * fresh listing against the remembered one. RescatarComprimidos first tries to refill the origin
 * from the other default folder, then from the folder above both. Only when both are empty does it
 * ask about each ZIP, and it keeps each No in the settings file's rescue section under the
 * archive's path.
 */
#include "app/jobs/rescate.h"

#include <algorithm>

#include "app/dispatch/verificar.h"
#include "platform/codepage.h"
#include "platform/file_copy.h"
#include "platform/file_rename.h"
#include "platform/ini_file.h"
#include "platform/mask.h"
#include "platform/paths.h"

namespace app {

// Sets the baseline: every ZIP present now counts as known, so only later arrivals are reported.
void ArchivosNuevos::HacerLista(const std::string& carpeta) {
  carpeta_ = carpeta;
  conocidos_ = platform::ListMatching(carpeta_, "*.zip");
  nuevos_.clear();
}

bool ArchivosNuevos::Buscar() {
  nuevos_.clear();
  if (carpeta_.empty()) return false;
  const std::vector<std::string> ahora = platform::ListMatching(carpeta_, "*.zip");
  for (const std::string& nombre : ahora) {
    // std::binary_search requires conocidos_ to be sorted; names that have since vanished are
    // simply ignored.
    if (!std::binary_search(conocidos_.begin(), conocidos_.end(), nombre)) nuevos_.push_back(nombre);
  }
  // The known list is replaced only when something new appeared, so a removed file's name stays
  // known until then.
  if (nuevos_.empty()) return false;
  conocidos_ = ahora;
  return true;
}

bool EsCatalogo(const std::string& ruta) {
  const std::string nombre = platform::LowerAnsi(platform::FileNameOf(ruta));
  // rfind from position 0 tests only a prefix: "catdai2024.zip" matches, "micatdai.zip" does not.
  return nombre.find("catalogo") != std::string::npos || nombre.rfind("catdai", 0) == 0;
}

namespace {

bool TieneArchivos(const std::string& carpeta) {
  return !carpeta.empty() && !platform::ListMatching(carpeta, "*.*").empty();
}

}  // namespace

ResultadoRescate RescatarComprimidos(const EntornoRescate& entorno, const CamposRescate& campos) {
  const UserFolders& f = entorno.folders;
  const bool biblioteca = campos.daisy_instantaneo || entorno.mover_comprimidos == 2;
  const std::string& origen = campos.origen;

  // Any unmet condition ends with kNada before anything is read or asked; an origin that already
  // holds files needs no rescue.
  if (origen.empty() || !campos.solo_lectura || !entorno.subcarpeta_en_destino || TieneArchivos(origen))
    return ResultadoRescate::kNada;
  const bool es_daisy = MismaCarpeta(origen, f.libros_daisy);
  if (!es_daisy && !MismaCarpeta(origen, f.libros_texto)) return ResultadoRescate::kNada;

  // Refills: the other default origin folder first, then the folder above both.
  const std::string& otra = es_daisy ? f.libros_texto : f.libros_daisy;
  // The first non-empty candidate wins, and kRellenado is returned even when no mover is set, so
  // no archive is asked about in the same call.
  for (const std::string& desde : {otra, f.mis_libros}) {
    if (TieneArchivos(desde)) {
      if (entorno.mover) entorno.mover(desde, origen);
      return ResultadoRescate::kRellenado;
    }
  }

  platform::IniFile ini(entorno.ruta_ajustes);
  std::vector<std::string> archivos;
  for (const std::string& nombre : platform::ListMatching(f.documents, "*.zip"))
    archivos.push_back(platform::JoinPath(f.documents, nombre));
  // With no ZIP left, every remembered No is dropped, so a later download with the same path is
  // asked about again.
  if (archivos.empty()) {
    ini.EraseSection(kSeccionRescate);
    ini.Flush();
    return ResultadoRescate::kNada;
  }

  for (size_t i = 0; i < archivos.size(); ++i) {
    const std::string& archivo = archivos[i];
    // Any stored value, index 0 included, marks an earlier No; the default -1 means never
    // answered.
    if (ini.ReadInteger(kSeccionRescate, archivo, -1) >= 0) continue;
    DestinoRescate destino = biblioteca ? DestinoRescate::kBiblioteca : DestinoRescate::kOrigen;
    std::string carpeta = biblioteca ? f.leer_daisy : origen;
    Question pregunta;
    pregunta.text = platform::FileNameOf(archivo) + ":\r\n";
    if (EsCatalogo(archivo)) {
      destino = DestinoRescate::kCatalogo;
      carpeta = entorno.catalogo;
      pregunta.text += kPreguntaCatalogo;
    } else {
      pregunta.text += std::string("¿Mover este archivo a ") + (biblioteca ? "Biblioteca DAISY" : "Origen") +
                       " para utilizar su contenido?";
    }
    pregunta.buttons = Buttons::kYesNoCancel;
    pregunta.icon = Icon::kWarning;
    pregunta.default_answer = Answer::kYes;
    const Answer respuesta = entorno.dialogs ? entorno.dialogs->Ask(pregunta) : Answer::kCancel;
    // Cancel, or having no dialog service, stops the loop but still reports kOfrecido; archives
    // not yet asked about wait for the next call.
    if (respuesta == Answer::kCancel) break;
    if (respuesta == Answer::kNo) {
      // The archive's index in this listing is stored, but only its being non-negative is ever
      // read back.
      ini.WriteInteger(kSeccionRescate, archivo, static_cast<int>(i));
      ini.Flush();
      continue;
    }
    const std::string copia = platform::JoinPath(carpeta, platform::FileNameOf(archivo));
    // A nonzero result is a failed copy: the download stays in place and tras_copia is not called.
    if (platform::CopyFileReplacing(archivo, copia) != 0) continue;
    if (entorno.tras_copia) entorno.tras_copia(copia, destino);
    // Deleted only after tras_copia has run on the copy.
    platform::RemoveFileIfPresent(archivo);
  }
  return ResultadoRescate::kOfrecido;
}

}  // namespace app
