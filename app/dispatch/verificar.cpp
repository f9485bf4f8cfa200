#include "app/dispatch/verificar.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "app/core/orbaline_error.h"
#include "platform/attributes.h"
#include "platform/file_rename.h"
#include "platform/mask.h"
#include "platform/paths.h"
#include "text/file_kind.h"
#include "text/folder.h"

namespace app {
namespace {

constexpr char kArchivoDePrueba[] = "~$~$~$~$.~$~";

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string WithoutSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The first character of a path (a whole UTF-8 sequence).
std::string FirstCharacter(const std::string& path) {
  size_t end = 1;
  while (end < path.size() && (static_cast<unsigned char>(path[end]) & 0xC0) == 0x80) ++end;
  return path.substr(0, end);
}

// A working folder: a plain file of its name goes; a missing folder is made.
void PrepareWorkFolder(const std::string& folder, const std::string& message) {
  const std::string path = WithoutSlash(folder);
  if (platform::IsFile(path)) {
    platform::SetAttributes(path, 0);
    ::unlink(path.c_str());
  }
  if (!platform::IsDirectory(path) && !text::PrepararCarpeta(path)) throw OrbalineError(message);
}

// Creates and deletes the test file; false when the folder takes no file.
bool TakesAFile(const std::string& folder) {
  const std::string probe = platform::CollapseSeparators(WithSlash(folder) + kArchivoDePrueba);
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return ::unlink(probe.c_str()) == 0;
  }
  if (errno != EEXIST) return false;
  // The reader's own file of that name stays; writing to it is the test.
  const int existing = ::open(probe.c_str(), O_WRONLY | O_CLOEXEC);
  if (existing < 0) return false;
  ::close(existing);
  return true;
}

// Plain texts of the origin without ".txt" get it, unless a file of that name
// is already there; hidden files are left alone.
void NameTextsTxt(const std::string& origen) {
  for (const std::string& name : platform::ListMatching(origen, "*")) {
    const std::string path = platform::JoinPath(origen, name);
    if (Lower(platform::ExtensionOf(name)) == ".txt") continue;
    if (platform::GetAttributes(path) & platform::kAttrHidden) continue;
    if (!text::TipoDeArchivo(path).empty()) continue;
    // Never over a file of that name, even one made meanwhile.
    (void)platform::RenameNew(path, platform::ChangeExtension(path, ".txt"));
  }
}

void DeleteWorkFiles(const std::string& origen) {
  for (const std::string& name : platform::ListMatching(origen, "*.@")) {
    const std::string path = platform::JoinPath(origen, name);
    platform::SetAttributes(path, 0);
    ::unlink(path.c_str());
  }
}

}  // namespace

CarpetasDeTrabajo CarpetasDeTrabajoEn(const std::string& carpeta_programa) {
  const std::string temp = WithSlash(carpeta_programa) + "Temp/";
  return {temp, temp + "PrbRed/", temp + "TMP3Temp/"};
}

bool EnCarpetasDeTrabajo(const CarpetasDeTrabajo& carpetas, const std::string& ruta) {
  const std::string path = platform::CollapseSeparators(ruta);
  for (const std::string* folder : {&carpetas.temp, &carpetas.prueba_reduccion, &carpetas.voz}) {
    const std::string prefix = platform::CollapseSeparators(WithSlash(*folder));
    if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
        path.find("/../", prefix.size() - 1) == std::string::npos)
      return true;
  }
  return false;
}

bool MismaCarpeta(const std::string& a, const std::string& b) {
  if (platform::CollapseSeparators(WithoutSlash(a)) == platform::CollapseSeparators(WithoutSlash(b))) return true;
  struct stat sa, sb;
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

OrigenVerificado VerificarOrigenDestino(Ventana& ventana, const CarpetasDeTrabajo& carpetas,
                                        bool subcarpeta_en_destino) {
  OrigenVerificado result{ventana.origen, ""};
  const std::string ext = Lower(platform::ExtensionOf(ventana.origen));
  if ((ext == ".zip" || ext == ".rar") && platform::IsFile(ventana.origen) &&
      text::TipoDeArchivo(ventana.origen) == "bin") {
    result.archivo = ventana.origen;
    result.origen = platform::DirectoryOf(ventana.origen);
  }

  PrepareWorkFolder(carpetas.temp, "Error: no he podido crear directorio temporal para ORBALINE");
  PrepareWorkFolder(carpetas.prueba_reduccion,
                    "Error: no he podido crear directorio para \"Prueba reducción MP3\"");
  PrepareWorkFolder(carpetas.voz, "Error: no he podido crear directorio temporal para conversión texto a voz");

  const std::string& destino = ventana.destino;
  if (result.origen.empty()) throw OrbalineError("Error: no ha especificado origen de copia");
  if (destino.empty()) throw OrbalineError("Error: no ha especificado destino de copia");
  if (result.origen[0] != '/')
    throw OrbalineError("Error: [" + FirstCharacter(result.origen) + ":] no es una unidad de Origen válida");
  if (destino[0] != '/')
    throw OrbalineError("Error: [" + FirstCharacter(destino) + ":] no es unidad Destino válida");
  if (!platform::IsDirectory(result.origen))
    throw OrbalineError("Error: no encuentro la carpeta Origen (" + result.origen + ")");

  if (!subcarpeta_en_destino && MismaCarpeta(result.origen, destino))
    throw OrbalineError("Error: no es posible utilizar la misma carpeta para Origen y Destino.");

  if (!platform::IsDirectory(destino) && !text::PrepararCarpeta(destino))
    throw OrbalineError("Error: no he podido crear carpeta Destino (" + destino + ")");

  if (!TakesAFile(destino)) {
    const std::string failed = destino;
    ventana.destino = ventana.destino_anterior;
    throw OrbalineError("Error: no es posible escribir en Destino (" + failed + ")");
  }

  // The DAISY line leaves the origin's names alone: a book's style sheet or
  // an NCC or SMIL file read as plain text must keep its name.
  if (ventana.linea > 0) NameTextsTxt(result.origen);
  DeleteWorkFiles(result.origen);
  return result;
}

}  // namespace app
