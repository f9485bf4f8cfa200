/*
 * Applies the origin and destination field rules to paths. Archives are recognised by a lowercased
 * ".zip" or ".rar" extension, and text is recognised by any content kind other than "bin".
 * EsComoLibro is the test behind CarpetaComoLibro, which feeds it the first visible entry that
 * PrimerArchivo finds. OrigenDeArchivoElegido and ArchivoPropuesto decide from the path and the
 * volume's drive type alone.
 */
#include "app/places/campos.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/attributes.h"
#include "platform/mask.h"
#include "platform/paths.h"
#include "platform/volumes.h"
#include "text/file_kind.h"

namespace app {
namespace {

std::string Lower(std::string text) {
  // Each byte goes through unsigned char, so UTF-8 bytes above 127 reach tolower as non-negative
  // values.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool EsArchivoComprimido(const std::string& archivo) {
  const std::string ext = Lower(platform::ExtensionOf(archivo));
  return ext == ".zip" || ext == ".rar";
}

bool EsTextoVisible(const std::string& archivo) { return text::TipoDeArchivo(archivo) != "bin"; }

std::string SinBarraFinal(std::string carpeta) {
  while (carpeta.size() > 1 && carpeta.back() == '/') carpeta.pop_back();
  return carpeta;
}

}  // namespace

std::string NormalizarCampo(const std::string& texto, const std::string& carpeta_por_defecto) {
  std::string ruta = platform::NormalizeSeparators(texto);
  // Only an absolute path is kept: "libros/cap1" and "" both give the default.
  if (ruta.empty() || ruta.front() != '/') return carpeta_por_defecto;
  return ruta;
}

bool EsComoLibro(const std::string& archivo) {
  // A missing path or a non-file answers false before any name or content rule runs.
  if (!platform::IsFile(archivo)) return false;
  const std::string nombre = Lower(platform::FileNameOf(archivo));
  const std::string ext = Lower(platform::ExtensionOf(archivo));
  if (ext == ".smil") return true;
  const size_t ncc = nombre.find("ncc");
  // Here "ncc.html" (0) and "xncc01.html" (1) match, while "abncc.html" (2) does not; npos fails
  // both comparisons.
  if (ext == ".html" && (ncc == 0 || ncc == 1)) return true;
  // The content is read only when no name rule has decided.
  return EsArchivoComprimido(archivo) || EsTextoVisible(archivo);
}

std::string PrimerArchivo(const std::string& carpeta) {
  for (const std::string& nombre : platform::ListMatching(carpeta, "*")) {
    const std::string ruta = platform::JoinPath(carpeta, nombre);
    // The first entry in ListMatching's order that is not hidden wins.
    if (!(platform::GetAttributes(ruta) & platform::kAttrHidden)) return ruta;
  }
  return "";
}

bool CarpetaComoLibro(const std::string& carpeta) {
  const std::string primero = PrimerArchivo(carpeta);
  return !primero.empty() && EsComoLibro(primero);
}

std::string OrigenDeArchivoElegido(const std::string& archivo) {
  if (EsArchivoComprimido(archivo)) return archivo;
  return SinBarraFinal(platform::DirectoryOf(archivo));
}

std::string ArchivoPropuesto(const std::string& carpeta) {
  // Any drive type not above kDriveFixed gives no proposal.
  if (platform::DriveTypeOf(carpeta) <= platform::kDriveFixed) return "";
  return platform::JoinPath(carpeta, "ncc.html");
}

std::string NombresCortos(const std::string& ruta) { return platform::Exists(ruta) ? ruta : ""; }

}  // namespace app
