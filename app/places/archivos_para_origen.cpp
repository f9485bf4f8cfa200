/*
 * Carries out "Archivos para Origen". BArchParaOrClick checks origin and destination, refuses an
 * origin whose drive type lies above fixed, and walks the offered volumes in order, asking one
 * question per volume. Each Yes runs CopiarDeUnidad, which filters the entries at that volume's
 * root with Copiable, maps each to DestinoEnOrigen and copies it through the waiter, with a
 * caption and a progress tone per file. A CaptionBack guard is in scope for the whole walk, so the
 * button caption returns on a normal return, a cancel or an exception.
 */
#include "app/places/archivos_para_origen.h"

#include <cmath>
#include <vector>

#include "app/core/orbaline_error.h"
#include "app/files/error_text.h"
#include "app/places/earchivos.h"
#include "audio/progress_tone.h"
#include "platform/attributes.h"
#include "platform/file_copy.h"
#include "platform/mask.h"
#include "platform/paths.h"
#include "text/file_kind.h"

namespace app {
namespace {

// The caption goes back to "C&onvertir" however the command ends.
class CaptionBack {
 public:
  explicit CaptionBack(EntornoLugares& entorno) : entorno_(entorno) {}
  // Runs on every way out of BArchParaOrClick after the guard is made, exceptions included.
  ~CaptionBack() { entorno_.caption_boton(kCaptionConvertir); }
  CaptionBack(const CaptionBack&) = delete;
  CaptionBack& operator=(const CaptionBack&) = delete;

 private:
  EntornoLugares& entorno_;
};

std::string PuntoDe(const std::string& ruta) {
  platform::Volume volumen;
  // Empty when the volume of the path cannot be found.
  return platform::VolumeOf(ruta, volumen) ? volumen.mount.mount_point : "";
}

// The volumes whose files may be offered: not the system's, not the
// program's.
std::vector<platform::Volume> VolumesOfrecidos(const EntornoLugares& entorno) {
  const std::string sistema = "/";
  const std::string programa = PuntoDe(entorno.carpeta_programa);
  std::vector<platform::Volume> ofrecidos;
  for (platform::Volume& volumen : entorno.volumenes()) {
    const std::string& punto = volumen.mount.mount_point;
    if (punto != sistema && punto != programa) ofrecidos.push_back(std::move(volumen));
  }
  return ofrecidos;
}

bool Copiable(const std::string& archivo) {
  const uint32_t atributos = platform::GetAttributes(archivo);
  // Only an attribute set of exactly archive, or archive plus read-only, passes; any other bit,
  // such as hidden or directory, excludes the entry.
  const bool sencillo = atributos == platform::kAttrArchive ||
                        atributos == (platform::kAttrArchive | platform::kAttrReadOnly);
  return sencillo && text::TipoDeArchivo(archivo) != "bin";
}

void CopiarDeUnidad(EntornoLugares& entorno, const std::string& origen, const std::string& punto) {
  const std::vector<std::string> nombres = platform::ListMatching(punto, "*");
  // An empty or vanished volume gives the negative cue and a message but no exception, so the
  // caller moves on to the next volume.
  if (nombres.empty()) {
    entorno.cues.Negative();
    entorno.dialogs.Inform("No hay archivos en unidad " + punto + ".");
    return;
  }
  audio::ProgressTone tono;
  const size_t n = nombres.size();
  for (size_t j = 0; j < n; ++j) {
    const std::string archivo = platform::JoinPath(punto, nombres[j]);
    // Skipped entries still count in n, so the percentage follows the position in the full
    // listing. With four entries, copies at j = 1 and j = 2 show lround(200/4) = 50% and
    // lround(300/4) = 75%.
    if (!Copiable(archivo)) continue;
    const std::string destino = DestinoEnOrigen(origen, archivo);
    // When the origin is the volume's root itself, source and target share a folder, and the file
    // is skipped instead of being copied onto itself.
    if (platform::DirectoryOf(destino) == platform::DirectoryOf(archivo)) continue;
    const long por_ciento = std::lround(static_cast<double>(j + 1) * 100.0 / static_cast<double>(n));
    entorno.caption_boton(std::to_string(por_ciento) + "% " + punto);
    int error = 0;
    // The task writes the copy's result into error through the reference; it is read right after
    // Run.
    entorno.waiter.Run([&] { error = platform::CopyFileReplacing(archivo, destino); });
    // The first failed copy gives the negative cue and throws, which ends this volume and every
    // later one.
    if (error != 0) {
      entorno.cues.Negative();
      throw OrbalineError("Error: no he podido copiar " + archivo + " en " + origen + ": " +
                          FileErrorCause(error) + ".");
    }
    // One tone per file actually copied; each Next call raises the pitch, for example 170.00 and
    // then 172.47.
    entorno.cues.Tone(audio::CueKind::kProgress, entorno.ajustes.SonDef, tono.Next());
  }
}

}  // namespace

std::string PreguntaCopiarDeUnidad(const std::string& punto) { return "¿Copiar archivos de unidad " + punto + "?"; }

std::string DestinoEnOrigen(const std::string& origen, const std::string& archivo) {
  // Collapsing separators means an origin that ends with "/" does not produce "//" in the target
  // path.
  std::string destino = platform::CollapseSeparators(origen + "/" + platform::FileNameOf(archivo));
  // A name with no extension gets one, for example "leeme" becomes "leeme.orb"; names that already
  // have an extension are kept as they are.
  if (platform::ExtensionOf(destino).empty()) destino += ".orb";
  return destino;
}

void BArchParaOrClick(EntornoLugares& entorno, Ventana& ventana) {
  const OrigenVerificado verificado =
      VerificarOrigenDestino(ventana, entorno.carpetas, entorno.ajustes.SubcarpetaEnDestino);
  const std::string& origen = verificado.origen;
  // Refused before any question is asked or any volume is listed; the message names the origin's
  // mount point.
  if (platform::DriveTypeOf(origen) > platform::kDriveFixed)
    throw OrbalineError("Error: imposible copiar archivos en unidad " + PuntoDe(origen));

  CaptionBack caption(entorno);
  const std::vector<platform::Volume> volumenes = VolumesOfrecidos(entorno);
  for (size_t i = 0; i < volumenes.size(); ++i) {
    const platform::Volume& volumen = volumenes[i];
    // The deletion offer is made once, before the first volume's question, and only when that
    // first volume is removable or fixed.
    if (i == 0 && (volumen.type == platform::kDriveRemovable || volumen.type == platform::kDriveFixed))
      EArchivos(entorno, ventana, origen);
    // No is the default answer. Cancel stops all remaining volumes, and No skips only this one.
    const Answer respuesta = entorno.dialogs.Ask({"ORBALINE", PreguntaCopiarDeUnidad(volumen.mount.mount_point),
                                                  Buttons::kYesNoCancel, Icon::kWarning, Answer::kNo});
    if (respuesta == Answer::kCancel) return;
    if (respuesta == Answer::kYes) CopiarDeUnidad(entorno, origen, volumen.mount.mount_point);
  }
}

}  // namespace app
