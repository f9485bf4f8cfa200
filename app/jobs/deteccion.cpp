/*
 * Pure decisions for the device watch: menu items and captions come from the origin's names, a
 * dropped NCC is numbered by renames that never replace a file, and mounted volumes are probed for
 * a DAISY CD. SondaVolumenes keeps at most one running helper per network mount point across
 * calls, and DeteccionCd keeps the titles it has already offered. Both objects must therefore live
 * as long as the watch does.
 */
#include "app/jobs/deteccion.h"

#include <algorithm>
#include <cstdio>

#include "app/dispatch/ventana.h"
#include "daisy/book_names.h"
#include "daisy/daisy_error.h"
#include "daisy/package.h"
#include "daisy/title.h"
#include "platform/codepage.h"
#include "platform/file_probe.h"
#include "platform/file_rename.h"
#include "platform/mask.h"
#include "platform/paths.h"
#include "platform/process_starter.h"
#include "platform/process_wait.h"

namespace app {

namespace {

// True when any name matches the mask; the tests show that the matching ignores letter case.
bool Alguno(const std::vector<std::string>& nombres, const char* mascara) {
  return std::any_of(nombres.begin(), nombres.end(),
                     [&](const std::string& n) { return platform::MatchesMask(n, mascara); });
}

}  // namespace

MenusOrigen MenusPorOrigen(const std::vector<std::string>& nombres, const OutsidePaths& programas) {
  MenusOrigen menus;
  menus.daisy = Alguno(nombres, "ncc*.html");
  // The trial needs an NCC plus a sound file, either "*.mp?" or "*.wav".
  menus.prueba_reduccion = menus.daisy && (Alguno(nombres, "*.mp?") || Alguno(nombres, "*.wav"));
  // Each archive type counts only when its program is present, so a lone .rar with only unzip
  // gives false.
  menus.descomprimir = (!programas.unar.empty() && Alguno(nombres, "*.rar")) ||
                       (!programas.unzip.empty() && Alguno(nombres, "*.zip"));
  return menus;
}

// An NCC forces 0 whatever is selected; a negative linea means none is selected, so (false, -1, 2)
// gives 2.
int LineaPorOrigen(bool daisy, int linea, int linea_voz) {
  if (daisy) return 0;
  return linea >= 0 ? linea : linea_voz;
}

std::string CaptionPorLinea(int linea, const std::string& caption) {
  // A caption changes only when it lacks the line's word, so repeated ticks leave a correct
  // caption alone; a negative line returns it unchanged.
  if (linea == 0 && caption.find("Daisy2") == std::string::npos) return "[Daisy2 a MP3] - ORBALINE";
  if (linea > 0 && caption.find("Texto") == std::string::npos) return "[Texto a voz] - ORBALINE";
  return caption;
}

std::string CaptionBoton(const std::string& caption, bool copia_activa) {
  // A running copy's counter ("3 de 9") and the "Mover" caption are kept; any other caption goes
  // back to the convert one.
  if (copia_activa || caption == kCaptionMover) return caption;
  return kCaptionConvertir;
}

std::string NumerarNcc(const std::string& origen, const std::vector<std::string>& nombres) {
  // Only the exact name ncc.html, compared after lowering, is renumbered; an NCC that already has
  // a number is left alone.
  const auto ncc = std::find_if(nombres.begin(), nombres.end(),
                                [](const std::string& n) { return platform::LowerAnsi(n) == "ncc.html"; });
  if (ncc == nombres.end()) return {};
  const std::string ruta = platform::JoinPath(origen, *ncc);
  // A folder or any other non-regular entry named ncc.html is left alone.
  if (platform::ProbeRegularFile(ruta) != 0) return {};
  // ncc.html itself matches the mask, hence the minus one: with ncc00001.html, ncc00002.html and
  // ncc.html, n is 2, the taken 00002 fails to rename, and 00003 is used.
  const int n = static_cast<int>(std::count_if(nombres.begin(), nombres.end(), [](const std::string& x) {
                  return platform::MatchesMask(x, "ncc*.html");
                })) - 1;
  // The bound keeps the number within five digits, so the last try is 99999.
  for (int intento = 0; intento < 100000 - n; ++intento) {
    char nombre[32];
    std::snprintf(nombre, sizeof nombre, "ncc%05d.html", n + intento);
    if (platform::RenameNew(ruta, platform::JoinPath(origen, nombre)) == 0) return nombre;
  }
  return {};
}

std::string NumerarNcc(const std::string& origen) { return NumerarNcc(origen, platform::ListMatching(origen, "*.*")); }

bool SondaVolumenes::Responde(const platform::Volume& volumen) {
  const std::string& raiz = volumen.mount.mount_point;
  if (volumen.type != platform::kDriveRemote) return platform::IsDirectory(raiz);
  const auto pendiente = pendientes_.find(raiz);
  if (pendiente != pendientes_.end()) {
    // A helper still running from an earlier call is polled without waiting, and no second one
    // starts for this mount point.
    if (!platform::WaitForProcessEnd(pendiente->second, 0)) return false;
    // Its exit status decides the answer, and it leaves the map once reaped.
    const bool legible = pendiente->second.ExitCode() == 0;
    pendientes_.erase(pendiente);
    return legible;
  }
  platform::ProcessSpec spec;
  spec.argv = orden_;
  // The mount point goes in as the helper's last argument.
  spec.argv.push_back(raiz);
  platform::Process prueba;
  std::string error;
  if (!prueba.Start(spec, error)) return false;
  // An answer within limite_ms_ is taken at once; otherwise the process is kept, keyed by mount
  // point, for a later call to reap.
  if (platform::WaitForProcessEnd(prueba, limite_ms_)) return prueba.ExitCode() == 0;
  pendientes_.emplace(raiz, std::move(prueba));
  return false;
}

std::optional<CdDaisy> DeteccionCd::Buscar(const std::vector<platform::Volume>& volumenes, const Listo& listo) {
  for (const platform::Volume& v : volumenes) {
    // Volume types up to fixed disk are never offered, and an empty listo accepts every volume.
    if (v.type <= platform::kDriveFixed || (listo && !listo(v))) continue;
    const std::string& raiz = v.mount.mount_point;
    if (!daisy::CarpetaConLibroDaisy(raiz) || platform::ListMatching(raiz, "*.smil").empty()) continue;
    CdDaisy cd;
    try {
      cd.titulo = daisy::TituloDeObra(raiz);
    } catch (const daisy::DaisyError&) {
      continue;
    }
    cd.punto_montaje = raiz;
    cd.carpeta = platform::JoinPath(biblioteca_, daisy::NombreDeCarpeta(cd.titulo));
    // A title whose library folder exists is not offered; a title already offered this run is
    // skipped too, so two discs with one title are offered once.
    if (platform::Exists(cd.carpeta)) continue;
    if (std::find(ofrecidos_.begin(), ofrecidos_.end(), cd.titulo) != ofrecidos_.end()) continue;
    // The title is recorded before returning, so the offer is not repeated, whatever the answer.
    ofrecidos_.push_back(cd.titulo);
    return cd;
  }
  return std::nullopt;
}

}  // namespace app
