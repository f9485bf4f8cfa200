/*
 * Applies an exception list of key=replacement lines to text files, word by word, and writes each
 * text that changed as a copy in a temporary folder. LeerExcepciones splits the list into entries.
 * AplicarExcepciones first normalizes line ends, then runs one Reemplazar pass per entry over the
 * whole text. Word boundaries and case folding come from 256-entry tables built once from
 * text::EsDelimitador and platform::LowerAnsi. ExcepPro ties these together for a list of files
 * and returns the paths of the copies it wrote.
 */
#include "audio/excep_pro.h"

#include <stdexcept>

#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "text/char_classes.h"
#include "text/file_kind.h"

namespace audio {
namespace {

// An entry ready for matching.
struct Patron {
  std::string clave;  // the key as matched: lower-cased, or between its quotes
  bool exacta;        // a quoted key: letter case counts
  // Points into the Excepcion it was prepared from, so a Patron must not outlive that entry;
  // AplicarExcepciones uses each one at once.
  const std::string* reemplazo;
};

Patron Preparar(const Excepcion& e) {
  // A key counts as quoted only with at least two characters, starting and ending with '"'. A
  // quoted "Sr" matches only Sr. An unquoted Sr becomes sr and matches sr, SR or Sr.
  if (e.clave.size() >= 2 && e.clave.front() == '"' && e.clave.back() == '"')
    return {e.clave.substr(1, e.clave.size() - 2), true, &e.reemplazo};
  return {platform::LowerAnsi(e.clave), false, &e.reemplazo};
}

struct Tablas {
  bool delimitador[256];
  unsigned char minuscula[256];
  Tablas() {
    for (int c = 0; c < 256; ++c) {
      delimitador[c] = text::EsDelimitador(static_cast<char>(c));
      minuscula[c] = static_cast<unsigned char>(platform::LowerAnsi(static_cast<char>(c)));
    }
  }
};

const Tablas& LasTablas() {
  // Built on first use and shared by every later pass.
  static const Tablas kTablas;
  return kTablas;
}

bool Coincide(const char* palabra, const Patron& p, const Tablas& t) {
  const std::string& k = p.clave;
  // Precondition: palabra holds at least as many bytes as the key; Reemplazar checks the word
  // length first.
  if (p.exacta) return k.compare(0, k.size(), palabra, k.size()) == 0;
  for (size_t i = 0; i < k.size(); ++i)
    if (t.minuscula[static_cast<unsigned char>(palabra[i])] != static_cast<unsigned char>(k[i])) return false;
  return true;
}

// One pass of one entry over the whole text: the words equal to its key
// are replaced into `salida`, which is left untouched when none is.
bool Reemplazar(const std::string& texto, const Patron& p, std::string& salida) {
  const Tablas& t = LasTablas();
  const size_t n = texto.size(), largo = p.clave.size();
  const char* d = texto.data();
  size_t copiado = 0, i = 0;
  bool cambiado = false;
  while (i < n) {
    while (i < n && t.delimitador[static_cast<unsigned char>(d[i])]) ++i;
    const size_t inicio = i;
    while (i < n && !t.delimitador[static_cast<unsigned char>(d[i])]) ++i;
    // The word must be exactly as long as the key, and an empty key never matches. The empty
    // "word" found after trailing delimiters is skipped the same way.
    if (i - inicio != largo || largo == 0 || !Coincide(d + inicio, p, t)) continue;
    // salida is cleared only at the first match, so a buffer with no match is left as it was.
    if (!cambiado) {
      salida.clear();
      salida.reserve(n + n / 8);
      cambiado = true;
    }
    // Copies the text since the last replaced word, delimiters included, unchanged.
    salida.append(d + copiado, inicio - copiado);
    salida += *p.reemplazo;
    copiado = i;
  }
  if (cambiado) salida.append(d + copiado, n - copiado);
  return cambiado;
}

[[noreturn]] void NoSeAbre(const std::string& ruta, const char* para) {
  throw std::runtime_error("Imposible abrir [" + ruta + "] para " + para);
}

}  // namespace

std::vector<Excepcion> LeerExcepciones(std::string_view texto) {
  std::vector<Excepcion> out;
  size_t pos = 0;
  while (pos < texto.size()) {
    // A line ends at CR, LF or CR LF. A line without '=' is skipped, and the split is at the first
    // '=': "x=y=z" gives key x and replacement y=z. Neither side is trimmed.
    size_t fin = texto.find_first_of("\r\n", pos);
    if (fin == std::string_view::npos) fin = texto.size();
    const std::string_view linea = texto.substr(pos, fin - pos);
    const size_t igual = linea.find('=');
    if (igual != std::string_view::npos)
      out.push_back({std::string(linea.substr(0, igual)), std::string(linea.substr(igual + 1))});
    pos = fin;
    if (pos < texto.size() && texto[pos] == '\r') ++pos;
    if (pos < texto.size() && texto[pos] == '\n') ++pos;
  }
  return out;
}

std::string AplicarExcepciones(std::string_view texto, const std::vector<Excepcion>& excepciones, bool& cambiado) {
  cambiado = false;
  // Every line ends with CR LF first; line ends are delimiters, so a pass
  // over the whole text matches what a pass over each line would.
  std::string actual;
  actual.reserve(texto.size() + texto.size() / 32);
  size_t pos = 0;
  while (pos < texto.size()) {
    // Only CR splits lines here, so a lone LF stays inside its line. Every line, the last
    // included, gets CR LF: "a" becomes "a\r\n", yet cambiado stays false when nothing was
    // replaced.
    size_t fin = texto.find('\r', pos);
    if (fin == std::string_view::npos) fin = texto.size();
    actual.append(texto.substr(pos, fin - pos));
    actual += "\r\n";
    pos = fin;
    if (pos < texto.size()) ++pos;  // the CR
    if (pos < texto.size() && texto[pos] == '\n') ++pos;
  }
  std::string otro;
  // Entries apply in list order, each to the output of the ones before it, so a later key may
  // match a replacement already made.
  for (const Excepcion& e : excepciones) {
    if (Reemplazar(actual, Preparar(e), otro)) {
      // After the swap, the old text's buffer becomes the scratch buffer for the next entry.
      actual.swap(otro);
      cambiado = true;
    }
  }
  return actual;
}

std::vector<std::string> ExcepPro(const std::vector<std::string>& textos, const std::string& ruta_excepciones,
                                  const std::string& carpeta_temp) {
  // An exceptions file of any kind that TipoDeArchivo names is refused with kFormatoExcepPro.
  if (!text::TipoDeArchivo(ruta_excepciones).empty()) throw std::runtime_error(kFormatoExcepPro);
  std::string contenido;
  // An unreadable exceptions file counts as empty, which returns no copies and raises no error.
  if (platform::ReadWholeFile(ruta_excepciones, contenido) != 0) contenido.clear();
  const std::vector<Excepcion> excepciones = LeerExcepciones(contenido);
  std::vector<std::string> copias;
  if (excepciones.empty()) return copias;

  for (const std::string& ruta : textos) {
    std::string texto;
    // An unreadable text stops the whole run with an error naming its path.
    if (platform::ReadWholeFile(ruta, texto) != 0) NoSeAbre(ruta, "lectura");
    bool cambiado = false;
    const std::string nuevo = AplicarExcepciones(texto, excepciones, cambiado);
    // A text that no entry changed gets no copy.
    if (!cambiado) continue;
    // The copy takes the text's file name inside carpeta_temp; the paths are returned in the order
    // of textos.
    const std::string copia = platform::JoinPath(carpeta_temp, platform::FileNameOf(ruta));
    if (platform::ReplaceFile(copia, nuevo) != 0) NoSeAbre(copia, "escritura");
    copias.push_back(copia);
  }
  return copias;
}

}  // namespace audio
