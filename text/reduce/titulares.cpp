/*
 * Reads a whole text file and walks it line by line with Lineas, asking EsTitular of each line.
 * The two questions answer from that walk alone, while the marking function rebuilds the text with
 * a "@@@" line before each heading. MarcarTitulares writes that text beside the source under ".@".
 * Every entry point reads through LeerParaReducir, so all share its error message.
 */
#include "text/reduce/titulares.h"

#include <stdexcept>

#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "text/reduce/lineas.h"
#include "text/titular.h"

namespace text {

std::string LeerParaReducir(const std::string& ruta) {
  std::string texto;
  // IsFile comes first, so a folder or a missing path throws here; any nonzero read result throws
  // as well.
  if (!platform::IsFile(ruta) || platform::ReadWholeFile(ruta, texto) != 0)
    throw std::runtime_error("Imposible abrir [" + ruta + "] para lectura");
  return texto;
}

bool HayTitulares(const std::string& ruta) {
  const std::string texto = LeerParaReducir(ruta);
  Lineas lineas(texto);
  std::string_view linea;
  bool con_fin = false;
  while (lineas.Siguiente(linea, con_fin))
    if (EsTitular(linea)) return true;
  return false;
}

int TitularesMarcados(const std::string& ruta) {
  const std::string texto = LeerParaReducir(ruta);
  Lineas lineas(texto);
  std::string_view linea, anterior;
  bool con_fin = false, alguno = false, todos = true;
  while (lineas.Siguiente(linea, con_fin)) {
    if (EsTitular(linea)) {
      alguno = true;
      // The first line's anterior is empty, so a heading on the first line counts as unmarked.
      if (anterior != kMarcaTitular) todos = false;
    }
    anterior = linea;
  }
  return !alguno ? -1 : todos ? 1 : 0;
}

std::string TextoConTitularesMarcados(std::string_view texto) {
  std::string out;
  out.reserve(texto.size() + texto.size() / 16);
  Lineas lineas(texto);
  std::string_view linea;
  bool con_fin = false;
  while (lineas.Siguiente(linea, con_fin)) {
    if (linea == kMarcaTitular) {
      // An old mark is emptied but keeps its line end, so marking twice adds one empty line rather
      // than a second mark.
      linea = {};
    } else if (EsTitular(linea)) {
      // The inserted lines always end in CR LF, whatever ends the text's own lines use.
      out += "\r\n";
      out += kMarcaTitular;
      out += "\r\n";
    }
    out += linea;
    out += lineas.Fin();
  }
  return out;
}

std::string MarcarTitulares(const std::string& ruta) {
  const std::string marcado = TextoConTitularesMarcados(LeerParaReducir(ruta));
  const std::string salida = platform::ChangeExtension(ruta, ".@");
  if (platform::ReplaceFile(salida, marcado) != 0)
    throw std::runtime_error("Imposible abrir [" + salida + "] para escritura");
  return salida;
}

}  // namespace text
