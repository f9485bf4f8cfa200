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
  std::string exacta;     // the key, or the text between its quotes
  std::string minuscula;  // the lower-cased key; empty for a quoted key
  const std::string* reemplazo;
};

Patron Preparar(const Excepcion& e) {
  Patron p{e.clave, {}, &e.reemplazo};
  if (e.clave.size() >= 2 && e.clave.front() == '"' && e.clave.back() == '"') {
    p.exacta = e.clave.substr(1, e.clave.size() - 2);
  } else {
    p.minuscula = platform::LowerAnsi(e.clave);
  }
  return p;
}

bool IgualSinMayusculas(std::string_view palabra, const std::string& minuscula) {
  if (palabra.size() != minuscula.size()) return false;
  for (size_t i = 0; i < palabra.size(); ++i)
    if (platform::LowerAnsi(palabra[i]) != minuscula[i]) return false;
  return true;
}

// One pass of one entry over one line.
std::string Reemplazar(std::string_view linea, const Patron& p, bool& cambiado) {
  std::string out;
  out.reserve(linea.size());
  size_t i = 0;
  while (i < linea.size()) {
    if (text::EsDelimitador(linea[i])) {
      out += linea[i++];
      continue;
    }
    size_t fin = i;
    while (fin < linea.size() && !text::EsDelimitador(linea[fin])) ++fin;
    const std::string_view palabra = linea.substr(i, fin - i);
    if ((!p.exacta.empty() && palabra == p.exacta) ||
        (!p.minuscula.empty() && IgualSinMayusculas(palabra, p.minuscula))) {
      out += *p.reemplazo;
      cambiado = true;
    } else {
      out += palabra;
    }
    i = fin;
  }
  return out;
}

[[noreturn]] void NoSeAbre(const std::string& ruta, const char* para) {
  throw std::runtime_error("Imposible abrir [" + ruta + "] para " + para);
}

}  // namespace

std::vector<Excepcion> LeerExcepciones(std::string_view texto) {
  std::vector<Excepcion> out;
  size_t pos = 0;
  while (pos < texto.size()) {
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
  std::vector<Patron> patrones;
  patrones.reserve(excepciones.size());
  for (const Excepcion& e : excepciones) patrones.push_back(Preparar(e));

  std::string out;
  out.reserve(texto.size() + texto.size() / 8);
  size_t pos = 0;
  while (pos < texto.size()) {
    size_t fin = texto.find('\r', pos);
    if (fin == std::string_view::npos) fin = texto.size();
    std::string linea(texto.substr(pos, fin - pos));
    for (const Patron& p : patrones) linea = Reemplazar(linea, p, cambiado);
    out += linea;
    out += "\r\n";
    pos = fin;
    if (pos < texto.size()) ++pos;  // the CR
    if (pos < texto.size() && texto[pos] == '\n') ++pos;
  }
  return out;
}

std::vector<std::string> ExcepPro(const std::vector<std::string>& textos, const std::string& ruta_excepciones,
                                  const std::string& carpeta_temp) {
  if (!text::TipoDeArchivo(ruta_excepciones).empty()) throw std::runtime_error(kFormatoExcepPro);
  std::string contenido;
  if (platform::ReadWholeFile(ruta_excepciones, contenido) != 0) contenido.clear();
  const std::vector<Excepcion> excepciones = LeerExcepciones(contenido);
  std::vector<std::string> copias;
  if (excepciones.empty()) return copias;

  for (const std::string& ruta : textos) {
    std::string texto;
    if (platform::ReadWholeFile(ruta, texto) != 0) NoSeAbre(ruta, "lectura");
    bool cambiado = false;
    const std::string nuevo = AplicarExcepciones(texto, excepciones, cambiado);
    if (!cambiado) continue;
    const std::string copia = platform::JoinPath(carpeta_temp, platform::FileNameOf(ruta));
    if (platform::ReplaceFile(copia, nuevo) != 0) NoSeAbre(copia, "escritura");
    copias.push_back(copia);
  }
  return copias;
}

}  // namespace audio
