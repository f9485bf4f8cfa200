// Drives the origin field's folder finder once, for bench/folder_finder.sh:
//   folder_finder_bench make <root>          makes a tree of about 200 000 entries
//   folder_finder_bench find <root> <name>   prints the folders found
// The search tone is counted, not played: the script times the walk, and a
// tone every 4000 entries would time the sound device instead.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/core/background_wait.h"
#include "app/places/buscador.h"
#include "platform/volumes.h"
#include "bench/counted_tones.h"

namespace {

// 20 folders of 25 folders of 399 files: 200 020 entries.
void MakeTree(const std::string& root) {
  namespace fs = std::filesystem;
  char name[32];
  for (int a = 0; a < 20; ++a) {
    for (int b = 0; b < 25; ++b) {
      std::snprintf(name, sizeof name, "autor%02d/obra%02d", a, b);
      const fs::path folder = fs::path(root) / name;
      fs::create_directories(folder);
      for (int c = 0; c < 399; ++c) {
        std::snprintf(name, sizeof name, "cap%04d.txt", c);
        std::ofstream(folder / name) << "x";
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "make" && argc == 3) {
    MakeTree(argv[2]);
    return 0;
  }
  if (command == "find" && argc == 4) {
    bench::CountedTones cues;
    app::JoiningWaiter waiter;
    const std::string root = argv[2];
    const auto found = app::BuscarCarpetas({cues, 5, waiter}, root, argv[3],
                                           app::MontajesDentro(root, platform::MountedVolumes()));
    for (const std::string& line : found.lineas) std::printf("%s\n", line.c_str());
    return 0;
  }
  std::fprintf(stderr, "usage: %s make <root> | find <root> <name>\n", argv[0]);
  return 2;
}
