#include "app/jobs/mover_vorandel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/orbaline_error.h"
#include "app/core/test_folder.h"
#include "app/dispatch/test_doubles.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The converter's folder holds one subfolder per text; the destination may
// already hold numbered files.
TEST(MoverVorandel, NamesContinueTheDestinationInTheJobsOrder) {
  // One row per scenario. en_destino is written into the destination before the call. confirmar
  // makes the job ask the deletion question, and respuestas answers it. titulo_en_nombre puts the
  // text's name before each number.
  struct Case {
    const char* what;
    std::vector<std::string> en_destino;
    bool confirmar;
    std::vector<Answer> respuestas;
    bool titulo_en_nombre;
    std::vector<std::string> destinos;  // the copy lines' targets, in order
    std::vector<std::string> quedan;    // the destination's files after the question
  } cases[] = {
      {"after 0-4", {"00000000.mp3", "00000001.mp3", "00000002.mp3", "00000003.mp3", "00000004.mp3"}, false, {}, false,
       {"00000005.mp3", "00000006.mp3", "00000007.mp3", "00000008.mp3"},
       {"00000000.mp3", "00000001.mp3", "00000002.mp3", "00000003.mp3", "00000004.mp3"}},
      {"Yes deletes and restarts", {"00000000.mp3", "00000001.mp3", "notas.txt"}, true, {Answer::kYes}, false,
       {"00000000.mp3", "00000001.mp3", "00000002.mp3", "00000003.mp3"}, {"notas.txt"}},
      {"No keeps", {"00000000.mp3"}, true, {Answer::kNo}, false,
       {"00000001.mp3", "00000002.mp3", "00000003.mp3", "00000004.mp3"}, {"00000000.mp3"}},
      {"gaps close first", {"00000000.mp3", "00000001.mp3", "00000005.mp3"}, false, {}, true,
       {"CAPITULO1 - 00000003.mp3", "CAPITULO1 - 00000004.mp3", "CAPITULO1 - 00000005.mp3",
        "CAPITULO1 - 00000006.mp3"},
       {"00000000.mp3", "00000001.mp3", "00000002.mp3"}},
  };
  // Each case gets its own fresh folder, so no destination file carries over from one row to the
  // next.
  for (const Case& c : cases) {
    TestFolder dir;
    // The job's texts: CAPITULO1 then Cap0 (the reader kept that order);
    // 1000.mp3 comes after 999.mp3; a leftover folder and other names stay out.
    for (const char* f : {"voz/CAPITULO1/000.mp3", "voz/CAPITULO1/1000.mp3", "voz/CAPITULO1/999.mp3",
                          "voz/CAPITULO1/portada.mp3", "voz/Cap0/000.MP3", "voz/viejo/000.mp3"})
      dir.Write(f, "m");
    // In "gaps close first" the destination holds 0, 1 and 5. The expectations show 00000005.mp3
    // ending up as 00000002.mp3, with the new names starting at 3.
    for (const std::string& f : c.en_destino) dir.Write("destino/" + f, "d");
    Ajustes ajustes;
    ajustes.ConfirmarEliminacionAlCopiar = c.confirmar;
    ajustes.TextoEnNombreMP3 = c.titulo_en_nombre;
    RecordingDialogs dialogs;
    dialogs.answers = c.respuestas;
    // The texts list gives the order of the subfolders: CAPITULO1 before Cap0. This holds even
    // though one name is upper case, one path is deeper, and "viejo" sorts between them.
    const ListaMover lista = MoverVorandel(
        {dir.File("voz"), {"/o/CAPITULO1.TXT", "/o/sub/Cap0.txt"}, "CAPITULO1", dir.File("destino"), ""}, ajustes, dialogs);
    EXPECT_EQ(lista.error, "") << c.what;
    const std::string d = dir.File("destino") + "/";
    // The expected source order. Within a folder, files go in numeric order (000, 999, 1000), not
    // string order. portada.mp3 and the "viejo" folder are left out, and Cap0's "000.MP3" is taken
    // despite its upper-case extension.
    const std::vector<std::string> fuentes = {dir.File("voz/CAPITULO1/000.mp3"), dir.File("voz/CAPITULO1/999.mp3"),
                                              dir.File("voz/CAPITULO1/1000.mp3"), dir.File("voz/Cap0/000.MP3")};
    std::vector<std::string> esperadas;
    // Sources and targets are paired by position. Every row lists four targets, so all four
    // sources are used.
    for (size_t i = 0; i < c.destinos.size(); ++i) esperadas.push_back(fuentes[i] + "|" + d + c.destinos[i]);
    EXPECT_EQ(lista.lineas, esperadas) << c.what;
    std::vector<std::string> quedan;
    // directory_iterator gives no fixed order, so the names are sorted before they are compared.
    // In the Yes row, notas.txt survives: only the numbered files were deleted.
    for (const auto& e : fs::directory_iterator(dir.File("destino"))) quedan.push_back(e.path().filename().string());
    std::sort(quedan.begin(), quedan.end());
    EXPECT_EQ(quedan, c.quedan) << c.what;
  }
}

// With a subfolder in the destination: the first text's folder names it,
// unless the job names it (a book's title); it is made when missing.
TEST(MoverVorandel, TheSubfolderIsTheTextsOrTheJobsName) {
  // Two runs. With an empty job name, the subfolder is named after the first text's folder, "cap".
  // With a job name that has non-ASCII UTF-8 bytes, that name is used byte for byte.
  for (const auto& [subcarpeta, esperada] :
       std::vector<std::pair<std::string, std::string>>{{"", "cap"}, {"Madrid, gu\xC3\xAD" "a", "Madrid, gu\xC3\xAD" "a"}}) {
    TestFolder dir;
    dir.Write("voz/cap/000.mp3", "m");
    fs::create_directories(dir.File("destino"));
    Ajustes ajustes;
    ajustes.SubcarpetaEnDestino = true;
    RecordingDialogs dialogs;
    const ListaMover lista =
        MoverVorandel({dir.File("voz"), {"/o/cap.txt"}, "cap", dir.File("destino"), subcarpeta}, ajustes, dialogs);
    EXPECT_EQ(lista.lineas, std::vector<std::string>{dir.File("voz/cap/000.mp3") + "|" +
                                                     dir.File("destino/" + esperada + "/00000000.mp3")});
    // The subfolder did not exist before the call, so this checks that the job created it.
    EXPECT_TRUE(fs::is_directory(dir.File("destino/" + esperada)));
  }
}

// First call: only a folder of another text exists, so the job returns no lines and an error
// naming the converter folder. Second call: the deletion question is asked and gets no preset
// answer, which these expectations treat as Cancel.
TEST(MoverVorandel, NothingToMoveOrCancelled) {
  TestFolder dir;
  dir.Write("voz/otro/000.mp3", "m");  // not this job's
  dir.Write("destino/00000000.mp3", "d");
  Ajustes ajustes;
  ajustes.ConfirmarEliminacionAlCopiar = true;
  RecordingDialogs dialogs;
  ListaMover lista = MoverVorandel({dir.File("voz"), {"/o/cap.txt"}, "cap", dir.File("destino"), ""}, ajustes, dialogs);
  EXPECT_TRUE(lista.lineas.empty());
  EXPECT_EQ(lista.error, "Error: no hay archivos de Vorandel en [" + dir.File("voz") + "]");

  // Now the job's own text has a file, so the job gets as far as the deletion question.
  dir.Write("voz/cap/000.mp3", "m");
  lista = MoverVorandel({dir.File("voz"), {"/o/cap.txt"}, "cap", dir.File("destino"), ""}, ajustes, dialogs);
  EXPECT_TRUE(lista.lineas.empty());  // Cancel: nothing moves, nothing is deleted
  EXPECT_EQ(lista.error, "");
  EXPECT_EQ(dialogs.asked, std::vector<std::string>{"¿Eliminar archivos existentes en Destino?"});
  // After Cancel, the existing numbered file is still in place.
  EXPECT_TRUE(fs::exists(dir.File("destino/00000000.mp3")));
}

}  // namespace
}  // namespace app
