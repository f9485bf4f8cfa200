// The clip-exact export of a DAISY book (either edition) into a folder,
// timed by daisy_pistas.sh against lame decoding and encoding the same audio.
//   daisy_pistas_bench <book folder> <dest>
// Prints "<ms> <tracks> <messages>".
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/core/background_wait.h"
#include "app/jobs/daisy_pistas.h"
#include "daisy/package.h"
#include "platform/mask.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: daisy_pistas_bench <book folder> <dest>\n");
    return 2;
  }
  const std::string book = argv[1], dest = argv[2];
  const std::string ncc = platform::FindCaseInsensitive(book, "ncc.html");
  const std::string libro = ncc.empty() ? daisy::PaqueteDaisy3(book) : book + "/" + ncc;
  std::filesystem::create_directories(dest);
  app::Ajustes ajustes;
  ajustes.NNumNombreMP3 = 4;
  ajustes.CortarClipsDaisy = true;
  app::JoiningWaiter waiter;
  app::ServiciosTrabajo servicios;
  servicios.ajustes = &ajustes;
  servicios.waiter = &waiter;
  const auto start = std::chrono::steady_clock::now();
  const app::ResultadoDaisy r = app::ExportarPistasDaisy(servicios, libro, book, dest);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  size_t tracks = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dest)) tracks += entry.path().extension() == ".mp3";
  std::printf("%lld %zu %zu\n", static_cast<long long>(ms), tracks, r.mensajes.size());
  return 0;
}
