/*
 * Copies a sample book from the program's demos folder into an empty origin. EnviarDemoAOrigen
 * finds the demo subfolder under the program folder, clears its read-only and hidden attributes,
 * and requires a file matching the sample mask. It then turns a file origin into its folder and
 * checks with CarpetaVacia before the copy. A missing sample or a bad origin plays the negative
 * cue; a non-empty origin is reported in a box.
 */
#include "app/places/demos.h"

#include <filesystem>
#include <system_error>

#include "app/startup/program_layout.h"
#include "platform/attributes.h"
#include "platform/mask.h"
#include "platform/paths.h"

namespace app {

bool CarpetaVacia(const std::string& carpeta) {
  std::error_code ec;
  // With the error_code form, a missing or unreadable folder ends the loop at once, so it counts
  // as empty.
  for (std::filesystem::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
    const uint32_t atributos = platform::GetAttributes(it->path().string());
    // Entries whose attributes cannot be read are ignored, just like hidden ones.
    if (atributos != platform::kInvalidAttributes && !(atributos & platform::kAttrHidden)) return false;
  }
  return true;
}

bool EnviarDemoAOrigen(EntornoLugares& entorno, const std::string& origen_dado, const std::string& subcarpeta,
                       const std::string& muestra) {
  const std::string demo = ResolvePathCase(entorno.carpeta_programa, "demos/" + subcarpeta);
  const uint32_t atributos = platform::GetAttributes(demo);
  // Attributes are cleared only when they can be read and one of the two flags is set.
  if (atributos != platform::kInvalidAttributes && (atributos & (platform::kAttrReadOnly | platform::kAttrHidden)))
    platform::SetAttributes(demo, 0);
  // A demo folder that does not exist lists nothing and also gets the negative cue.
  if (platform::ListMatching(demo, muestra).empty()) {
    entorno.cues.Negative();
    return false;
  }
  const std::string origen = platform::IsFile(origen_dado) ? platform::DirectoryOf(origen_dado) : origen_dado;
  // An empty or relative origin is refused before any listing.
  if (origen.empty() || origen.front() != '/') {
    entorno.cues.Negative();
    return false;
  }
  if (!CarpetaVacia(origen)) {
    entorno.dialogs.Inform(kOrigenNoVacio);
    return false;
  }
  // The "-" prefix tells the file services not to ask again. A failed copy returns without any
  // cue.
  if (!OperacionArchivos(entorno.operaciones, kCopiar, "-" + platform::JoinPath(demo, "*"), origen)) return false;
  entorno.cues.Affirmative();
  return true;
}

}  // namespace app
