#include "text/text_file.h"

#include "platform/paths.h"

namespace text {

int AbrirTexto(std::fstream& archivo, const std::string& ruta, int modo) {
  if (archivo.is_open()) archivo.close();
  archivo.clear();
  if (modo == 2) {
    archivo.open(ruta, std::ios::out | std::ios::trunc | std::ios::binary);
  } else {
    // A folder opens like a file on Linux but cannot be read.
    if (!platform::IsFile(ruta)) return -1;
    archivo.open(ruta, std::ios::in | std::ios::binary);
  }
  return archivo.is_open() ? 0 : -1;
}

}  // namespace text
