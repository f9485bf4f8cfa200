// Empties a folder tree the way "Eliminar archivos" does, for bench/trash.sh:
//   trash_bench <folder>
// lists the tree's files (linked folders as links) and hands them to the file
// services' deletion without a question: the Trash on a fixed volume.
#include <cstdio>
#include <string>
#include <vector>

#include "app/core/background_wait.h"
#include "app/core/dialogs.h"
#include "app/files/file_progress.h"
#include "app/files/operacion_archivos.h"
#include "app/places/eliminar_archivos.h"

namespace {

class ConsoleDialogs : public app::Dialogs {
 public:
  app::Answer Ask(const app::Question& question) override {
    std::fprintf(stderr, "%s: %s\n", question.caption.c_str(), question.text.c_str());
    return app::Answer::kOk;
  }
  int DialogoEntrada(const std::string&, const std::string&, std::string&) override { return app::kEntradaCancelada; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  app::JoiningWaiter waiter;
  ConsoleDialogs dialogs;
  app::NoProgress progress;
  const std::vector<std::string> files = app::ArchivosAEliminar(waiter, argv[1]);
  std::string sources = "-";
  for (size_t i = 0; i < files.size(); ++i) {
    if (i > 0) sources += '\0';
    sources += files[i];
  }
  const bool done = app::OperacionArchivos({dialogs, waiter, progress}, app::kEliminar, sources, "");
  std::printf("%zu files\n", files.size());
  return done ? 0 : 1;
}
