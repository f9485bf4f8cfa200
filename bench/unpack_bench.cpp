// Driver of unpack.sh. Two modes:
//   unpack_bench unpack <archive> <output folder>
//     unpacks the archive with the program's job (headers read, staged,
//     moved out flat); prints the milliseconds and the number of archives not unpacked.
//   unpack_bench tick <origin>
//     one device-watch pass over the origin (its names listed once, the
//     menu items, the numbering of a dropped ncc.html); prints the
//     milliseconds.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/jobs/descomprimir.h"
#include "app/jobs/deteccion.h"
#include "platform/mask.h"
#include "platform/program_search.h"

namespace {

long long Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

app::OutsidePaths Programas() {
  app::OutsidePaths p;
  p.unzip = platform::FindProgramInPath("unzip", platform::ProcessSearchPath());
  p.unar = platform::FindProgramInPath("unar", platform::ProcessSearchPath());
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "unpack") == 0) {
    const app::OutsidePaths programas = Programas();
    const auto start = std::chrono::steady_clock::now();
    const std::string archivo = argv[2];
    const std::string salida = argv[3];
    const int fallidos = app::DescomprimirArchivo(programas, archivo, salida, [](const platform::ProcessSpec& s) {
      platform::Process p;
      std::string error;
      if (!p.Start(s, error)) return -1;
      p.Wait();
      return p.ExitCode();
    }) ? 0 : 1;
    std::printf("%lld %d\n", Since(start), fallidos);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "tick") == 0) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> nombres = platform::ListMatching(argv[2], "*.*");
    const app::MenusOrigen menus = app::MenusPorOrigen(nombres, Programas());
    app::NumerarNcc(argv[2], nombres);
    std::printf("%lld %d\n", Since(start), menus.descomprimir ? 1 : 0);
    return 0;
  }
  std::fprintf(stderr, "usage: unpack_bench unpack <archive> <folder> | tick <origin>\n");
  return 2;
}
