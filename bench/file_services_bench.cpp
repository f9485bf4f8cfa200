// Drives the program's file services once, for bench/file_services.sh:
//   file_services_bench list <folder> <mask>   prints the number of matches
//   file_services_bench copy <folder> <into>   copies the folder into <into>
// The search tone is counted, not played: the script times the walk, and a
// tone every 4000 entries would time the sound device instead.
#include <cstdio>
#include <string>

#include "app/core/background_wait.h"
#include "app/core/dialogs.h"
#include "app/files/file_progress.h"
#include "app/files/lista_archivos.h"
#include "app/files/operacion_archivos.h"
#include "platform/attributes.h"
#include "bench/counted_tones.h"

namespace {

// The operation runs without questions ("-"); any box is an error message.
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
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s list <folder> <mask> | copy <folder> <into>\n", argv[0]);
    return 2;
  }
  const std::string command = argv[1];
  app::JoiningWaiter waiter;
  if (command == "list") {
    bench::CountedTones cues;
    const auto found = app::ListaArchivos({cues, 5, waiter}, std::string(argv[2]) + "/" + argv[3],
                                          platform::kAttrHidden | platform::kAttrDirectory);
    std::printf("%zu matches, %d tones\n", found.size(), cues.tones);
    return 0;
  }
  if (command == "copy") {
    ConsoleDialogs dialogs;
    app::NoProgress progress;
    return app::OperacionArchivos({dialogs, waiter, progress}, app::kCopiar, std::string("-") + argv[2], argv[3]) ? 0 : 1;
  }
  return 2;
}
