/*
 * Carries out the confirmed deletion. It checks origin and destination, refuses volumes above
 * fixed disk with an OrbalineError, and lists the tree with ArchivosAEliminar. It asks
 * Yes/No/Cancel, and on Yes passes every path, NUL-separated, to OperacionArchivos. After a
 * completed deletion it resets the two listening-position settings in memory and in the settings
 * file; a failed write is thrown.
 */
#include "app/places/earchivos.h"

#include <vector>

#include "app/core/orbaline_error.h"
#include "app/places/eliminar_archivos.h"
#include "platform/paths.h"

namespace app {

std::string PreguntaEliminar(const std::string& carpeta) {
  return "¿Eliminar archivos existentes en " + carpeta + "?";
}

bool EArchivos(EntornoLugares& entorno, Ventana& ventana, const std::string& carpeta) {
  VerificarOrigenDestino(ventana, entorno.carpetas, entorno.ajustes.SubcarpetaEnDestino);
  // This refusal comes after the check, so `ventana` may already hold what the check put back.
  if (platform::DriveTypeOf(carpeta) > platform::kDriveFixed) throw OrbalineError(kNoPuedoEliminar);

  // Linked folders are deleted as links, never walked into.
  const std::vector<std::string> archivos = ArchivosAEliminar(entorno.waiter, carpeta);
  if (archivos.empty()) return false;

  const Answer respuesta = entorno.dialogs.Ask(
      {"ORBALINE", PreguntaEliminar(carpeta), Buttons::kYesNoCancel, Icon::kQuestion, Answer::kYes});
  // No and Cancel both return false with nothing deleted.
  if (respuesta != Answer::kYes) return false;

  // Asked already: the file services ask nothing more ("-").
  std::string fuentes = "-";
  for (size_t i = 0; i < archivos.size(); ++i) {
    // Paths are NUL-separated after the leading "-": two files give "-/d/a\0/d/b".
    if (i > 0) fuentes += '\0';
    fuentes += archivos[i];
  }
  if (!OperacionArchivos(entorno.operaciones, kEliminar, fuentes, "")) return false;

  // Memory is reset before the file write, so a thrown write error still leaves -1 in the settings
  // object.
  entorno.ajustes.PosUltRepSon = -1;
  entorno.ajustes.NumUltRepSon = -1;
  if (!WriteSettings(entorno.ruta_ajustes,
                     {{kVarios, "PosUltRepSon", "-1"}, {kVarios, "NumUltRepSon", "-1"}})) {
    throw OrbalineError("ORBALINE no pudo guardar su configuración en " + entorno.ruta_ajustes + ".");
  }
  entorno.cues.Affirmative();
  return true;
}

}  // namespace app
