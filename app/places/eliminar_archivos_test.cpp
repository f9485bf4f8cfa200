/*
 * Exercises the deletions on real files. XDG_DATA_HOME puts the Trash inside the temporary folder,
 * ORBALINE_CUE_LOG records the cues, and Mounts decides whether a folder is on a fixed or a
 * removable volume. With runs one call in an environment built around ScriptedDialogs fed the
 * given answers. Libro builds a tree with a link to an outside folder, so each test can check that
 * the link's target survives.
 */
#include "app/places/eliminar_archivos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/dialogs/scripted_dialogs.h"
#include "app/files/file_progress.h"
#include "app/places/places_test_folder.h"
#include "audio/cue_service.h"
#include "platform/ini_file.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class EliminarArchivosTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("ORBALINE_ALSA_DEVICE", "null", 1);
    setenv("ORBALINE_CUE_LOG", dir_.Path("cues.log").c_str(), 1);
    setenv("XDG_DATA_HOME", dir_.Folder("datos").c_str(), 1);
    // Empty mount lines make every folder fixed, so deletions go to the Trash unless a test mounts
    // a stick.
    dir_.Mounts("");
  }
  void TearDown() override {
    unsetenv("ORBALINE_CUE_LOG");
    unsetenv("XDG_DATA_HOME");
  }

  template <typename F>
  auto With(std::vector<std::string> answers, F f) {
    // New dialogs per call, so asked() and the answers belong to that call alone.
    dialogs_ = std::make_unique<ScriptedDialogs>(std::move(answers));
    FileOperationServices operaciones{*dialogs_, waiter_, progress_};
    EntornoLugares entorno{*dialogs_, cues_, waiter_, operaciones, ajustes_, dir_.Path("orbaline.ini"),
                           CarpetasDeTrabajoEn(dir_.Path("programa") + "/"), dir_.Path("programa") + "/"};
    return f(entorno);
  }
  std::vector<std::string> Cues() {
    std::ifstream in(dir_.Path("cues.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // A book folder with a file, a subfolder and a link to a folder outside.
  std::string Libro(const std::string& carpeta) {
    dir_.Write(carpeta + "/a.txt", "a");
    dir_.Write(carpeta + "/sub/b.mp3", "b");
    dir_.Write("fuera/x.txt", "x");
    // The link is absolute, so it still resolves from inside the book folder.
    fs::create_directory_symlink(dir_.Path("fuera"), dir_.Path(carpeta + "/enlace"));
    return dir_.Path(carpeta);
  }

  PlacesFolder dir_;
  audio::CueService cues_{audio::CueSettings{}};
  JoiningWaiter waiter_;
  NoProgress progress_;
  Ajustes ajustes_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
};

TEST_F(EliminarArchivosTest, FixedVolumeGoesToTheTrashAndLinksAreNotFollowed) {
  const std::string origen = Libro("origen");
  // "si" answers the single question the file services ask before deleting.
  EXPECT_TRUE(With({"si"}, [&](EntornoLugares& e) { return EliminarEnCarpeta(e, origen); }));
  EXPECT_FALSE(fs::exists(origen + "/a.txt"));
  EXPECT_FALSE(fs::exists(origen + "/sub/b.mp3"));
  // symlink_status checks the link itself; plain exists would follow it to "fuera".
  EXPECT_FALSE(fs::exists(fs::symlink_status(origen + "/enlace")));
  EXPECT_TRUE(fs::exists(dir_.Path("fuera/x.txt")));  // the link's target is untouched
  const fs::path trash = dir_.Path("datos/Trash");
  EXPECT_TRUE(fs::exists(trash / "files/a.txt"));
  // The .trashinfo record keeps the original path, which is what lets a file be restored.
  std::ifstream info(trash / "info/a.txt.trashinfo");
  const std::string record((std::istreambuf_iterator<char>(info)), {});
  EXPECT_THAT(record, HasSubstr("Path=" + origen + "/a.txt"));
  EXPECT_THAT(Cues(), ElementsAre(HasSubstr("affirmative")));
  EXPECT_EQ(dialogs_->asked().size(), 1u);
}

TEST_F(EliminarArchivosTest, RemovableVolumeDeletesForGood) {
  // The stick line makes "stick" removable; Libro then fills that mounted folder.
  dir_.Mounts(dir_.StickLine("stick"));
  const std::string destino = Libro("stick");
  EXPECT_TRUE(With({"si"}, [&](EntornoLugares& e) { return EliminarEnCarpeta(e, destino); }));
  EXPECT_FALSE(fs::exists(destino + "/a.txt"));
  EXPECT_TRUE(fs::exists(dir_.Path("fuera/x.txt")));
  EXPECT_FALSE(fs::exists(dir_.Path("datos/Trash/files/a.txt")));
  // No Trash folder is made on the stick itself.
  for (const auto& e : fs::directory_iterator(destino)) EXPECT_THAT(e.path().filename().string(), Not(HasSubstr("Trash")));
}

TEST_F(EliminarArchivosTest, NothingToDeleteOrNoAnswerDeletesNothing) {
  const std::string vacia = dir_.Folder("vacía");
  // Only a hidden file: nothing is listed, so there is no question and the negative cue plays.
  dir_.Write("vacía/.oculto", "h");
  EXPECT_FALSE(With({}, [&](EntornoLugares& e) { return EliminarEnCarpeta(e, vacia); }));
  EXPECT_THAT(dialogs_->asked(), IsEmpty());
  EXPECT_THAT(Cues(), ElementsAre(HasSubstr("negative")));

  const std::string origen = Libro("origen");
  // "no" leaves every file. The second listing is then non-empty, so the call returns false and
  // adds no cue to the one already logged.
  EXPECT_FALSE(With({"no"}, [&](EntornoLugares& e) { return EliminarEnCarpeta(e, origen); }));
  EXPECT_TRUE(fs::exists(origen + "/a.txt"));
  EXPECT_TRUE(fs::exists(origen + "/sub/b.mp3"));
  EXPECT_EQ(Cues().size(), 1u);
}

TEST_F(EliminarArchivosTest, Mp3FoldersAndDeletingUpToTheLineHeard) {
  const std::string destino = dir_.Folder("destino");
  dir_.Write("destino/A/1.mp3", "1");
  dir_.Write("destino/B/nota.txt", "n");
  dir_.Write("destino/C/D/2.MP3", "2");
  dir_.Write("fuera/3.mp3", "3");
  fs::create_directory_symlink(dir_.Path("fuera"), dir_.Path("destino/enlace"));
  const std::vector<std::string> nombres = SubcarpetasConMp3(waiter_, destino);
  // "B" holds no MP3, "C" holds only a subfolder, and "enlace" is not walked, so "fuera/3.mp3" is
  // never seen.
  EXPECT_THAT(nombres, ElementsAre("A", "C/D"));
  EXPECT_EQ(ListaDeSubcarpetas(nombres), "[3 0 /s \"A|C/D\"]");

  ajustes_.PosUltRepSon = 12;
  ajustes_.NumUltRepSon = 3;
  std::vector<std::string> lista;
  for (int i = 0; i < 5; ++i) lista.push_back(dir_.Write("destino/L/" + std::to_string(i) + ".mp3", "x"));
  dir_.Folder("destino/L/vacía");
  EXPECT_TRUE(With({}, [&](EntornoLugares& e) {
    return EliminarHastaLinea(e, lista, 2, destino + "/L", destino);
  }));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fs::exists(lista[i]), i > 2) << i;
  EXPECT_FALSE(fs::exists(destino + "/L/vacía"));
  EXPECT_THAT(dialogs_->asked(), IsEmpty());
  EXPECT_EQ(ajustes_.PosUltRepSon, -1);
  EXPECT_EQ(ajustes_.NumUltRepSon, -1);
  std::ifstream ini(dir_.Path("orbaline.ini"));
  const std::string texto((std::istreambuf_iterator<char>(ini)), {});
  EXPECT_THAT(texto, HasSubstr("PosUltRepSon=-1"));
  EXPECT_THAT(texto, HasSubstr("NumUltRepSon=-1"));

  // The rest of the folder, then the folder itself, left empty.
  EXPECT_TRUE(With({}, [&](EntornoLugares& e) { return EliminarHastaLinea(e, {lista[3], lista[4]}, 1, destino + "/L", destino); }));
  EXPECT_FALSE(fs::exists(destino + "/L"));
  // The destination is never removed, and here it still holds "A", "B" and "C".
  EXPECT_TRUE(fs::exists(destino));
}

}  // namespace
}  // namespace app
