/*
 * Every walk goes through Recorrer, which skips hidden entries and does not descend into hidden
 * folders or links. Links to folders are reported as plain entries. ArchivosAEliminar and
 * SubcarpetasConMp3 run their walks inside the waiter. The deleting functions join paths with NUL
 * for OperacionArchivos, adding a leading "-" when no question is to be asked.
 */
#include "app/places/eliminar_archivos.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/core/orbaline_error.h"
#include "platform/attributes.h"
#include "platform/folder_walk.h"
#include "platform/mask.h"
#include "platform/paths.h"

namespace app {
namespace {

namespace fs = std::filesystem;

bool EsEnlace(const std::string& ruta) {
  std::error_code ec;
  // The error_code form makes a missing path answer false instead of throwing.
  return fs::is_symlink(fs::path(ruta), ec);
}

// Walks `carpeta`'s tree without entering hidden or linked folders; `visit`
// sees every other entry with whether it is a folder one walks into.
void Recorrer(const std::string& carpeta, const std::function<void(const std::string&, bool)>& visit) {
  platform::WalkFolderTree(
      carpeta,
      [&](const platform::FolderEntry& e) {
        // A hidden entry is not visited; the second callback separately stops the walk from
        // descending into it.
        if (e.attributes & platform::kAttrHidden) return;
        const std::string ruta = e.Path();
        // A linked folder is reported as a non-folder, so callers list it as one file to delete.
        const bool carpeta_propia = (e.attributes & platform::kAttrDirectory) && !EsEnlace(ruta);
        visit(ruta, carpeta_propia);
      },
      [](const platform::FolderEntry& e) {
        return !(e.attributes & platform::kAttrHidden) && !EsEnlace(e.Path());
      });
}

std::string Unidas(const std::vector<std::string>& rutas, bool sin_pregunta) {
  std::string fuentes = sin_pregunta ? "-" : "";
  for (size_t i = 0; i < rutas.size(); ++i) {
    if (i > 0) fuentes += '\0';
    fuentes += rutas[i];
  }
  return fuentes;
}

// Removes the empty folders of `carpeta`'s tree, deepest first (never
// `carpeta` itself, never through a link).
void QuitarCarpetasVacias(const std::string& carpeta) {
  std::vector<std::string> carpetas;
  Recorrer(carpeta, [&](const std::string& ruta, bool es_carpeta) {
    if (es_carpeta) carpetas.push_back(ruta);
  });
  // A child's path is always longer than its parent's, so sorting by length, longest first,
  // empties "/d/L/x" before "/d/L" is checked.
  std::sort(carpetas.begin(), carpetas.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& c : carpetas) {
    std::error_code ec;
    // Folders that are not empty, or cannot be read, are left in place.
    if (fs::is_empty(c, ec) && !ec) fs::remove(c, ec);
  }
}

}  // namespace

std::vector<std::string> ArchivosAEliminar(BackgroundWaiter& waiter, const std::string& carpeta) {
  std::vector<std::string> archivos;
  waiter.Run([&] {
    Recorrer(carpeta, [&](const std::string& ruta, bool es_carpeta) {
      if (!es_carpeta) archivos.push_back(ruta);
    });
  });
  return archivos;
}

bool EliminarEnCarpeta(EntornoLugares& entorno, const std::string& carpeta) {
  const std::vector<std::string> archivos =
      carpeta.empty() || carpeta.front() != '/' ? std::vector<std::string>{} : ArchivosAEliminar(entorno.waiter, carpeta);
  if (archivos.empty()) {
    entorno.cues.Negative();
    return false;
  }
  // The result of OperacionArchivos is ignored. Success is judged by listing again, so a declined
  // question or a partial deletion returns false without a cue.
  OperacionArchivos(entorno.operaciones, kEliminar, Unidas(archivos, false), "");
  if (!ArchivosAEliminar(entorno.waiter, carpeta).empty()) return false;
  entorno.cues.Affirmative();
  return true;
}

std::vector<std::string> SubcarpetasConMp3(BackgroundWaiter& waiter, const std::string& destino) {
  std::vector<std::string> nombres;
  // The base gets a trailing "/" so "/d/A" becomes "A". A path outside the base is kept whole.
  const std::string base = destino.ends_with('/') ? destino : destino + "/";
  waiter.Run([&] {
    Recorrer(destino, [&](const std::string& ruta, bool es_carpeta) {
      // Only folders count, and only for files directly inside them: a parent of such a folder is
      // not listed.
      if (!es_carpeta || platform::ListMatching(ruta, "*.mp3").empty()) return;
      nombres.push_back(ruta.starts_with(base) ? ruta.substr(base.size()) : ruta);
    });
  });
  return nombres;
}

std::string ListaDeSubcarpetas(const std::vector<std::string>& nombres) {
  std::string lista = "[3 0 /s \"";
  // For example, {"A", "C/D"} gives "[3 0 /s \"A|C/D\"]", and an empty list gives "[3 0 /s \"\"]".
  for (size_t i = 0; i < nombres.size(); ++i) lista += (i ? "|" : "") + nombres[i];
  return lista + "\"]";
}

bool EliminarHastaLinea(EntornoLugares& entorno, const std::vector<std::string>& lista, int linea,
                        const std::string& carpeta, const std::string& destino) {
  // A negative line or an empty list does nothing: no deletion, no settings change, no cue.
  if (linea < 0 || lista.empty()) return false;
  const size_t hasta = std::min(lista.size(), static_cast<size_t>(linea) + 1);
  const std::vector<std::string> archivos(lista.begin(), lista.begin() + hasta);
  if (!OperacionArchivos(entorno.operaciones, kEliminar, Unidas(archivos, true), "")) return false;
  QuitarCarpetasVacias(carpeta);
  std::error_code ec;
  // An error from equivalent, such as a missing path, also keeps `carpeta`. The destination itself
  // is never removed here.
  if (!fs::equivalent(carpeta, destino, ec) && !ec && fs::is_empty(carpeta, ec) && !ec) fs::remove(carpeta, ec);
  entorno.ajustes.PosUltRepSon = -1;
  entorno.ajustes.NumUltRepSon = -1;
  if (!WriteSettings(entorno.ruta_ajustes, {{kVarios, "PosUltRepSon", "-1"}, {kVarios, "NumUltRepSon", "-1"}}))
    throw OrbalineError("ORBALINE no pudo guardar su configuración en " + entorno.ruta_ajustes + ".");
  entorno.cues.Affirmative();
  return true;
}

}  // namespace app
