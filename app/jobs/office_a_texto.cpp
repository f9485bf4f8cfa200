/*
 * Runs the office program headless to turn a document into UTF-8 text. OrdenOffice builds the
 * argument vector, pointing the program at a profile folder under Temp given as a file URL.
 * OfficeATexto makes a scratch output folder named by process id and removes it however the call
 * ends. It starts the program through the Ejecutor and waits up to the limit, then converts the
 * text to Windows-1252 with CR LF lines and the Word clean-up. Any failing step returns false
 * without throwing.
 */
#include "app/jobs/office_a_texto.h"

#include <unistd.h>

#include <cctype>

#include "app/core/orbaline_error.h"
#include "platform/atomic_file.h"
#include "platform/file_tree.h"
#include "platform/paths.h"
#include "text/ansi/doc_a_txt.h"
#include "text/ansi/utf8_a_ansi.h"

namespace app {
namespace {

// A file URL for the profile folder: unreserved bytes and '/' as they are,
// every other byte percent-encoded.
std::string UrlDeArchivo(const std::string& ruta) {
  // Bytes are encoded as upper-case hex, high nibble first. A space (0x20) becomes "%20", and each
  // byte of a multi-byte UTF-8 letter is encoded separately.
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : ruta) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

// LF or CR LF lines to CR LF.
std::string FinesCrLf(const std::string& texto) {
  std::string salida;
  // The extra capacity assumes about one added CR per 16 bytes. It is only a size hint.
  salida.reserve(texto.size() + texto.size() / 16);
  for (size_t i = 0; i < texto.size(); ++i) {
    // A CR is added only before an LF that has none. "a\r\nb\n" becomes "a\r\nb\r\n". A lone CR
    // passes through unchanged.
    if (texto[i] == '\n' && (i == 0 || texto[i - 1] != '\r')) salida += '\r';
    salida += texto[i];
  }
  return salida;
}

}  // namespace

std::vector<std::string> OrdenOffice(const Office& office, const std::string& documento, const std::string& salida) {
  return {office.programa,
          "--headless",
          "--norestore",
          "--nologo",
          "-env:UserInstallation=" + UrlDeArchivo(platform::JoinPath(office.temp, "perfil_office")),
          "--convert-to",
          "txt:Text (encoded):UTF8",
          "--outdir",
          salida,
          documento};
}

bool OfficeATexto(Ejecutor& ejecutor, const Office& office, const std::string& documento, std::string& texto) {
  if (office.programa.empty() || office.temp.empty()) return false;
  // The process id keeps the output folders of two running copies of the program apart.
  const std::string salida = platform::JoinPath(office.temp, "office_" + std::to_string(getpid()));
  // Leftovers from an earlier run are removed first, so an old .txt of the same name cannot be
  // read as this run's output.
  platform::RemoveTree(salida, {});
  if (platform::MakeFolderPath(salida) != 0) return false;
  // The destructor removes the folder on every later return and on exceptions from Esperar. The
  // reference stays valid because salida is declared before this object.
  struct Limpieza {
    const std::string& carpeta;
    ~Limpieza() { platform::RemoveTree(carpeta, {}); }
  } limpieza{salida};

  platform::ProcessSpec spec;
  spec.argv = OrdenOffice(office, documento, salida);
  spec.own_process_group = true;  // its helpers end with it
  try {
    ejecutor.ExecuteClick(spec);
  } catch (const OrbalineError&) {
    return false;  // any failure of this branch leads to the direct reader
  }
  const FinDePrograma fin = ejecutor.Esperar(office.limite_ms);
  if (fin.detenido || fin.codigo != 0) return false;
  std::string utf8;
  // The office program names its output after the document's base name with ".txt", inside salida.
  const std::string archivo = platform::JoinPath(salida, platform::FileNameOf(platform::ChangeExtension(documento, ".txt")));
  // A missing or empty output counts as a failed conversion.
  if (platform::ReadWholeFile(archivo, utf8) != 0 || utf8.empty()) return false;
  // The order of steps: UTF-8 to ANSI first, then line ends, then the Word clean-up on the CR LF
  // text.
  texto = text::ansi::LimpiarTextoDoc(FinesCrLf(text::ansi::Utf8AAnsi(utf8)));
  return true;
}

}  // namespace app
