// A DAISY book to an MP3 folder, without the copying itself, on the flat
// books daisy_index_bench makes (daisy_index.sh times it against xmllint).
//   daisy_mp3_bench merge <book folder> <output>   the NCC merge
//   daisy_mp3_bench copy <book folder> <dest>      reading, names, copy list
// Prints a one-line summary so the script can check the results.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/dialogs/scripted_dialogs.h"
#include "app/jobs/daisy_mp3.h"
#include "daisy/ncc_merge.h"

namespace {

int Merge(const std::string& book, const std::string& output) {
  daisy::FundirNcc({book + "/ncc.html"}, output);
  std::printf("merged %ju bytes\n", static_cast<uintmax_t>(std::filesystem::file_size(output)));
  return 0;
}

int Copy(const std::string& book, const std::string& dest) {
  const std::string work = dest + "-prog/";
  std::filesystem::create_directories(work + "Temp");
  std::filesystem::create_directories(dest);
  app::Ajustes ajustes;
  ajustes.NNumNombreMP3 = 5;
  app::ScriptedDialogs dialogs({});
  app::ServiciosTrabajo servicios;
  servicios.ajustes = &ajustes;
  servicios.dialogs = &dialogs;
  servicios.layout = app::ProgramLayout::For(work);
  const app::ResultadoDaisy r = app::LeerHtml(servicios, {false, false}, book + "/ncc.html", book, dest);
  std::printf("lines %zu messages %zu\n", r.lista_copia.size(), r.mensajes.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 4 ? argv[1] : "";
  if (mode == "merge") return Merge(argv[2], argv[3]);
  if (mode == "copy") return Copy(argv[2], argv[3]);
  std::fprintf(stderr, "usage: daisy_mp3_bench merge <book> <output> | copy <book> <dest>\n");
  return 2;
}
