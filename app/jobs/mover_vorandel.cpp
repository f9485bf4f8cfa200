/*
 * Builds the copy list that moves the converter's numbered MP3 files into the destination. Sources
 * are gathered per text from the folder named after it, each folder sorted by number. The target
 * folder is then made if needed. The destination's numbered files are renumbered, and the user may
 * have them deleted. New names continue from the number that renumbering gave back.
 */
#include "app/jobs/mover_vorandel.h"

#include <algorithm>
#include <cctype>

#include "app/core/orbaline_error.h"
#include "audio/renumerar_mp3.h"
#include "platform/attributes.h"
#include "platform/file_rename.h"
#include "platform/file_tree.h"
#include "platform/mask.h"
#include "platform/paths.h"

namespace app {
namespace {

// The number of a converter's file name, or -1 for other names.
long NumeroDeMp3(const std::string& nombre) {
  const std::string ext = platform::ExtensionOf(nombre);
  // The extension must be four characters that lowercase to ".mp3", so ".MP3" and ".Mp3" pass.
  if (ext.size() != 4 || !std::equal(ext.begin(), ext.end(), ".mp3", [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
      }))
    return -1;
  const std::string base = platform::StripExtension(nombre);
  // Only 3 to 9 digits pass: "12.mp3" gives -1 and "000.mp3" gives 0. Nine digits always fit in
  // `stol`.
  if (base.size() < 3 || base.size() > 9 ||
      !std::all_of(base.begin(), base.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  return std::stol(base);
}

}  // namespace

void EliminarMp3(const std::string& carpeta) {
  for (const std::string& nombre : platform::ListMatching(carpeta, "*.mp3")) {
    const std::string ruta = platform::JoinPath(carpeta, nombre);
    // Attributes are cleared first, so read-only files can be removed.
    platform::SetAttributes(ruta, 0);
    platform::RemoveFileIfPresent(ruta);
  }
}

std::string SinArchivosDeVorandel(const std::string& carpeta) {
  return "Error: no hay archivos de Vorandel en [" + carpeta + "]";
}

std::vector<std::string> Mp3DeVorandel(const std::string& carpeta) {
  std::vector<std::pair<long, std::string>> numerados;
  for (const std::string& nombre : platform::ListMatching(carpeta, "*")) {
    const long n = NumeroDeMp3(nombre);
    if (n >= 0) numerados.emplace_back(n, nombre);
  }
  // Pairs sort by number, so "999.mp3" comes before "1000.mp3"; "003" and "0003" tie on 3 and are
  // ordered by name.
  std::sort(numerados.begin(), numerados.end());
  std::vector<std::string> rutas;
  for (const auto& [n, nombre] : numerados) rutas.push_back(platform::JoinPath(carpeta, nombre));
  return rutas;
}

ListaMover MoverVorandel(const DatosMover& datos, const Ajustes& ajustes, Dialogs& dialogs) {
  std::vector<std::string> fuentes;
  for (const std::string& texto : datos.textos) {
    const std::string carpeta =
        platform::JoinPath(datos.carpeta_voz, platform::StripExtension(platform::FileNameOf(texto)));
    for (std::string& ruta : Mp3DeVorandel(carpeta)) fuentes.push_back(std::move(ruta));
  }
  // No files gives an empty list that carries the error text.
  if (fuentes.empty()) return {{}, SinArchivosDeVorandel(datos.carpeta_voz)};

  std::string destino = datos.destino + "/";
  if (ajustes.SubcarpetaEnDestino && !datos.subcarpeta.empty())
    destino += datos.subcarpeta + "/";
  else if (ajustes.SubcarpetaEnDestino)
    destino += platform::FileNameOf(platform::DirectoryOf(fuentes.front()).substr(
                   0, platform::DirectoryOf(fuentes.front()).size() - 1)) + "/";
  // Joining the pieces with "/" can double separators; they are collapsed here.
  destino = platform::CollapseSeparators(destino);
  // A nonzero `MakeFolderPath` result means the folder could not be made.
  if (!platform::IsDirectory(destino) && platform::MakeFolderPath(destino) != 0)
    throw OrbalineError("Error: no puedo crear la carpeta [" + destino + "]");

  // The number the next file gets after renumbering: 1 or more means numbered files are already
  // there.
  long siguiente = audio::RenumerarMp3(destino, ajustes.NNumNombreMP3);
  if (siguiente >= 1 && ajustes.ConfirmarEliminacionAlCopiar) {
    const Answer a = dialogs.Ask({"ORBALINE", "¿Eliminar archivos existentes en Destino?", Buttons::kYesNoCancel,
                                  Icon::kWarning, Answer::kNo});
    // Cancel gives an empty list with no error, so nothing is copied and no message is shown.
    if (a == Answer::kCancel) return {};
    if (a == Answer::kYes) {
      EliminarMp3(destino);
      // After deletion, numbering starts again from 0.
      siguiente = 0;
    }
  }

  ListaMover lista;
  for (size_t k = 0; k < fuentes.size(); ++k) {
    // With `siguiente` 4 and 8 digits, the second source becomes "00000005", or "Libro - 00000005"
    // with the title.
    std::string nombre = audio::NumeroRelleno(siguiente + static_cast<long>(k), ajustes.NNumNombreMP3);
    if (ajustes.TextoEnNombreMP3) nombre = datos.titulo + " - " + nombre;
    lista.lineas.push_back(fuentes[k] + "|" + destino + nombre + ".mp3");
  }
  return lista;
}

}  // namespace app
