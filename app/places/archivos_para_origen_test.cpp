/*
 * Tests BArchParaOrClick in a scratch folder with a mount table built from test lines
 * (dir_.Mounts). Dialog answers are scripted and consumed in the order questions and messages
 * appear. A real CueService logs each cue to a file on the null ALSA device, and a callback
 * records every button caption. Run builds a fresh EntornoLugares over the fixture's settings and
 * program folder each time. The tests cover copying from a stick, the deletion offer before the
 * first volume, an empty volume, a mounted but missing volume, and refusal on CD origins, both by
 * this command and by EArchivos.
 */
#include "app/places/archivos_para_origen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/core/orbaline_error.h"
#include "app/dialogs/scripted_dialogs.h"
#include "app/files/file_progress.h"
#include "app/places/earchivos.h"
#include "app/places/places_test_folder.h"
#include "audio/cue_service.h"
#include "platform/ini_file.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// An MP3 frame header and control bytes: binary by content.
const std::string kMp3 = std::string("\xff\xfb\x90\x64\x01\x02\x03\x04", 8) + std::string(800, '\x05');

class ArchivosParaOrigenTest : public testing::Test {
 protected:
  void SetUp() override {
    // The null device keeps the tests silent, and the cue log lets CueLines read back which cues
    // were played and at what pitch.
    setenv("ORBALINE_ALSA_DEVICE", "null", 1);
    setenv("ORBALINE_CUE_LOG", dir_.Path("cues.log").c_str(), 1);
    ventana_.origen = dir_.Folder("origen");
    ventana_.destino = dir_.Folder("destino");
    dir_.Folder("programa");
  }
  void TearDown() override { unsetenv("ORBALINE_CUE_LOG"); }

  // Runs the command with the answers given; the captions shown are kept.
  void Run(std::vector<std::string> answers) {
    // Questions and messages both take the next answer in the list; "aceptar" answers an Inform
    // message.
    dialogs_ = std::make_unique<ScriptedDialogs>(std::move(answers));
    FileOperationServices operaciones{*dialogs_, waiter_, progress_};
    EntornoLugares entorno{*dialogs_, cues_, waiter_, operaciones, ajustes_, dir_.Path("orbaline.ini"),
                           CarpetasDeTrabajoEn(dir_.Path("programa") + "/"), dir_.Path("programa") + "/"};
    // Every caption set during the command is kept, so the final "C&onvertir" from the guard
    // appears last.
    entorno.caption_boton = [this](const std::string& c) { captions_.push_back(c); };
    BArchParaOrClick(entorno, ventana_);
  }

  std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
  }
  std::vector<std::string> CueLines() {
    std::ifstream in(dir_.Path("cues.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  PlacesFolder dir_;
  audio::CueService cues_{audio::CueSettings{}};
  JoiningWaiter waiter_;
  NoProgress progress_;
  Ajustes ajustes_;
  Ventana ventana_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  std::vector<std::string> captions_;
};

// A stick whose mount point holds a blank: its visible text files reach the
// origin, the one without extension as ".orb"; the sound file and the hidden
// one stay behind. The origin's own files were offered for deletion first.
TEST_F(ArchivosParaOrigenTest, StickTextsReachTheOrigin) {
  // A file already in the origin makes the deletion question appear before the stick's question.
  dir_.Write("origen/viejo.txt", "viejo\r\n");
  dir_.Write("mi stick/leeme", "Léeme antes de empezar.\r\n");
  dir_.Write("mi stick/cap1.txt", "Capítulo uno.\r\n");
  dir_.Write("mi stick/musica.mp3", kMp3);
  dir_.Write("mi stick/.oculto.txt", "oculto\r\n");
  dir_.Folder("mi stick/carpeta");
  dir_.Mounts(dir_.StickLine("mi stick"));

  // "no" keeps viejo.txt in the origin; "si" copies from the stick.
  Run({"no", "si"});

  const std::string stick = dir_.Path("mi stick");
  ASSERT_EQ(dialogs_->asked().size(), 2u);
  EXPECT_EQ(dialogs_->asked()[0].text, "¿Eliminar archivos existentes en " + ventana_.origen + "?");
  EXPECT_EQ(dialogs_->asked()[1].text, "¿Copiar archivos de unidad " + stick + "?");
  EXPECT_EQ(dialogs_->asked()[1].kind, "caja si-no-cancelar aviso");
  EXPECT_THAT(Names(ventana_.origen), UnorderedElementsAre("viejo.txt", "leeme.orb", "cap1.txt"));
  EXPECT_EQ(dir_.Path("origen/leeme.orb").size() > 0, true);
  std::ifstream copia(dir_.Path("origen/leeme.orb"));
  // The copy is byte for byte: accents and CRLF come through unchanged.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copia), {}), "Léeme antes de empezar.\r\n");

  const std::vector<std::string> cues = CueLines();
  ASSERT_EQ(cues.size(), 2u);
  // Only two tones, because only leeme and cap1.txt qualified; the hidden file and the MP3 were
  // skipped without one.
  EXPECT_THAT(cues[0], HasSubstr("progress tone 170.00"));
  EXPECT_THAT(cues[1], HasSubstr("progress tone 172.47"));
  // Entries in name order: .oculto.txt, cap1.txt, leeme, musica.mp3.
  EXPECT_THAT(captions_, ElementsAre("50% " + stick, "75% " + stick, "C&onvertir"));
}

// Yes to the deletion sends the origin's files to the Trash (a fixed
// volume) and forgets the listening position.
TEST_F(ArchivosParaOrigenTest, DeletionOfferedBeforeTheFirstVolume) {
  // Points the Trash at the scratch folder so that deleting to the Trash can be checked on disk.
  setenv("XDG_DATA_HOME", dir_.Folder("datos").c_str(), 1);
  dir_.Write("origen/viejo.txt", "viejo\r\n");
  dir_.Folder("vacio");
  // Two sticks: "vacio" exists but holds nothing, and "otro" is never created.
  dir_.Mounts(dir_.StickLine("vacio") + dir_.StickLine("otro"));
  ajustes_.PosUltRepSon = 12;

  // Answers in order: yes to the deletion, yes to "vacio", acknowledgement of the empty-volume
  // message, and cancel at "otro", which ends the command.
  Run({"si", "si", "aceptar", "cancelar"});
  unsetenv("XDG_DATA_HOME");

  EXPECT_THAT(Names(ventana_.origen), IsEmpty());
  // The deletion also forgets the listening position, both in memory and in the ini file (number
  // and position both set to -1).
  EXPECT_EQ(ajustes_.PosUltRepSon, -1);
  const platform::IniFile ini(dir_.Path("orbaline.ini"));
  EXPECT_EQ(ini.ReadInteger("Varios", "PosUltRepSon", 0), -1);
  EXPECT_EQ(ini.ReadInteger("Varios", "NumUltRepSon", 0), -1);
  EXPECT_TRUE(fs::exists(dir_.Path("datos/Trash/files/viejo.txt")));
  // An empty volume: the negative cue and the message.
  ASSERT_EQ(dialogs_->asked().size(), 4u);
  EXPECT_EQ(dialogs_->asked()[2].text, "No hay archivos en unidad " + dir_.Path("vacio") + ".");
  EXPECT_EQ(dialogs_->asked()[3].text, "¿Copiar archivos de unidad " + dir_.Path("otro") + "?");
  const std::vector<std::string> cues = CueLines();
  ASSERT_EQ(cues.size(), 2u);
  // The affirmative cue is played first; the negative cue comes from the empty volume.
  EXPECT_THAT(cues[0], HasSubstr("affirmative"));
  EXPECT_THAT(cues[1], HasSubstr("negative"));
  // Nothing was copied, so the only caption is the one the guard restores.
  EXPECT_THAT(captions_, ElementsAre("C&onvertir"));
}

// A volume gone between the question and the copy copies nothing and
// leaves no cut file.
TEST_F(ArchivosParaOrigenTest, VanishedVolumeCopiesNothing) {
  // The stick is in the mount table but its folder was never made, so listing its root returns
  // nothing.
  dir_.Mounts(dir_.StickLine("ido"));
  Run({"si", "aceptar"});
  EXPECT_THAT(Names(ventana_.origen), IsEmpty());
  // A missing mount point behaves like an empty volume: a message, no copy and no exception.
  EXPECT_EQ(dialogs_->asked().back().text, "No hay archivos en unidad " + dir_.Path("ido") + ".");
}

TEST_F(ArchivosParaOrigenTest, RefusedOnCdOrigins) {
  dir_.Write("cd/libro/cap1.txt", "x");
  dir_.Mounts(dir_.CdLine("cd"));
  // An origin under a CD mount has a drive type above fixed and is refused before any dialog.
  ventana_.origen = dir_.Path("cd/libro");
  try {
    Run({});
    FAIL() << "no error";
  } catch (const OrbalineError& e) {
    EXPECT_EQ(std::string(e.what()), "Error: imposible copiar archivos en unidad " + dir_.Path("cd"));
  }

  // The second half checks that EArchivos, called directly, also refuses to delete on a CD, and
  // that the file stays.
  dialogs_ = std::make_unique<ScriptedDialogs>(std::vector<std::string>{});
  FileOperationServices operaciones{*dialogs_, waiter_, progress_};
  EntornoLugares entorno{*dialogs_, cues_, waiter_, operaciones, ajustes_, dir_.Path("orbaline.ini"),
                         CarpetasDeTrabajoEn(dir_.Path("programa") + "/"), dir_.Path("programa") + "/"};
  try {
    EArchivos(entorno, ventana_, ventana_.origen);
    FAIL() << "no error";
  } catch (const OrbalineError& e) {
    EXPECT_EQ(std::string(e.what()), kNoPuedoEliminar);
  }
  EXPECT_TRUE(fs::exists(dir_.Path("cd/libro/cap1.txt")));
}

}  // namespace
}  // namespace app
