// The catalogue rules on generated numbered catalogues (catalogue.sh times
// them against grep over the same files).
//   catalogue_bench make <file> <entries>   a downloaded catalogue text
//   catalogue_bench convert <file> <dc>     conversion: records, order, ".dc" written
//                                           (the source is kept, unlike the program)
//   catalogue_bench open <dc>               load and author list, then one
//                                           author's works; prints each step's ms
//                                           (the search in processor time)
// Prints a one-line summary so the script can check the results.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "catalog/catalogo.h"
#include "catalog/dc.h"
#include "platform/atomic_file.h"

namespace {

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// About 300 bytes an entry, as the library's lists have: the work's fields,
// a summary line, the format and its CDs. Titles repeat now and then (a work
// in two editions); 5 000 authors with 20 works each on average.
int Make(const std::string& path, int entries) {
  std::ofstream out(path, std::ios::binary);
  std::mt19937 gen(7);
  out << "Cat\xE1logo de libros DAISY\r\n\r\n";
  for (int i = 0; i < entries; ++i) {
    const int autor = static_cast<int>(gen() % 5000);
    const int titulo = (gen() % 50 == 0 && i > 0) ? i - 1 : i;
    out << "T\xEDtulo: Obra n\xFAmero " << titulo << " de la colecci\xF3n\r\n"
        << "Autor/es: Apellido" << autor << ", Nombre" << autor % 97 << "\r\n"
        << "Materia: Narrativa espa\xF1ola contempor\xE1nea\r\n"
        << "Resumen: Historia de una familia a lo largo de tres generaciones, contada por su hija menor.\r\n"
        << "N.Obra BIFLOS: " << 100000 + i << "\r\n"
        << "Formato: DAISY, " << 1 + gen() % 4 << " cd\r\n\r\n";
  }
  return out ? 0 : 1;
}

int Convert(const std::string& path, const std::string& dc) {
  auto t0 = std::chrono::steady_clock::now();
  std::string bytes;
  if (platform::ReadWholeFile(path, bytes) != 0) return 1;
  const double lectura = Ms(t0);
  t0 = std::chrono::steady_clock::now();
  std::vector<std::string> registros = catalog::ObtenerRegistros(catalog::TextoDeCatalogo(std::move(bytes)));
  const double extraccion = Ms(t0);
  t0 = std::chrono::steady_clock::now();
  catalog::OrdenarRegistros(registros);
  const double orden = Ms(t0);
  t0 = std::chrono::steady_clock::now();
  if (platform::ReplaceFile(dc, catalog::ContenidoDc(registros)) != 0) return 1;
  std::printf("%zu records; read %.1f ms, records %.1f ms, sort %.1f ms, .dc written %.1f ms\n", registros.size(),
              lectura, extraccion, orden, Ms(t0));
  return 0;
}

int Open(const std::string& dc) {
  auto t0 = std::chrono::steady_clock::now();
  std::string bytes;
  if (platform::ReadWholeFile(dc, bytes) != 0) return 1;
  const catalog::Catalogo c = catalog::Catalogo::Cargar(bytes);
  const double carga = Ms(t0);
  t0 = std::chrono::steady_clock::now();
  const std::vector<std::string> autores = c.Autores();
  const double lista = Ms(t0);
  // The search alone, in processor time (best of twenty): the machine's other
  // programs stretch wall times of a few milliseconds at will.
  std::vector<size_t> obras;
  double busqueda = 1e9;
  for (int i = 0; i < 20; ++i) {
    const double antes = CpuMs();
    obras = c.ObrasDelAutor(autores[autores.size() / 2]);
    busqueda = std::min(busqueda, CpuMs() - antes);
  }
  std::printf("%zu works, %zu authors, %zu by one; load %.1f ms, authors %.1f ms, author search %.3f ms\n",
              c.Obras().size(), autores.size(), obras.size(), carga, lista, busqueda);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "make" && argc == 4) return Make(argv[2], std::atoi(argv[3]));
  if (mode == "convert" && argc == 4) return Convert(argv[2], argv[3]);
  if (mode == "open" && argc == 3) return Open(argv[2]);
  std::fprintf(stderr, "usage: catalogue_bench make <file> <entries> | convert <file> <dc> | open <dc>\n");
  return 2;
}
