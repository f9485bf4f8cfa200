// Builds ZIP containers in memory for the tests and the fuzz seeds.
#pragma once

#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace text::books {

struct EntradaZip {
  std::string nombre;
  std::string datos;
  bool almacenada = false;  // stored, not deflated (an EPUB's mimetype)
};

// The container's bytes, or empty when libzip could not write it.
inline std::string HacerZip(const std::vector<EntradaZip>& entradas) {
  const std::filesystem::path ruta =
      std::filesystem::temp_directory_path() / ("orb_zip_" + std::to_string(::getpid()) + "_" +
                                                std::to_string(reinterpret_cast<uintptr_t>(&entradas)) + ".zip");
  int error = 0;
  zip_t* z = zip_open(ruta.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!z) return {};
  for (const EntradaZip& e : entradas) {
    zip_source_t* s = zip_source_buffer(z, e.datos.data(), e.datos.size(), 0);
    const zip_int64_t i = zip_file_add(z, e.nombre.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (i < 0) {
      zip_source_free(s);
      continue;
    }
    if (e.almacenada) zip_set_file_compression(z, i, ZIP_CM_STORE, 0);
  }
  if (zip_close(z) != 0) {
    zip_discard(z);
    return {};
  }
  std::ifstream in(ruta, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(ruta);
  return bytes;
}

}  // namespace text::books
