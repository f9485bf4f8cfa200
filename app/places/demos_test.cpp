/*
 * Drives EnviarDemoAOrigen against a temporary program folder whose "bra" demo holds two files.
 * Cues are appended to the log named by ORBALINE_CUE_LOG. Each Enviar builds fresh ScriptedDialogs
 * with no answers and a new environment, so asked() reports only the last call while the cue log
 * keeps growing across calls.
 */
#include "app/places/demos.h"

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
#include "platform/mask.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class DemosTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("ORBALINE_ALSA_DEVICE", "null", 1);
    setenv("ORBALINE_CUE_LOG", dir_.Path("cues.log").c_str(), 1);
    dir_.Write("programa/demos/bra/braille.txt", "{hola");
    dir_.Write("programa/demos/bra/léame.txt", "l");
    origen_ = dir_.Folder("origen");
  }
  void TearDown() override { unsetenv("ORBALINE_CUE_LOG"); }

  bool Enviar(const std::string& origen, const char* subcarpeta, const char* muestra) {
    // Fresh dialogs each call, so asked() never mixes calls.
    dialogs_ = std::make_unique<ScriptedDialogs>(std::vector<std::string>{});
    FileOperationServices operaciones{*dialogs_, waiter_, progress_};
    EntornoLugares entorno{*dialogs_, cues_, waiter_, operaciones, ajustes_, dir_.Path("orbaline.ini"),
                           CarpetasDeTrabajoEn(dir_.Path("programa") + "/"), dir_.Path("programa") + "/"};
    return EnviarDemoAOrigen(entorno, origen, subcarpeta, muestra);
  }
  std::vector<std::string> Cues() {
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
  std::unique_ptr<ScriptedDialogs> dialogs_;
  std::string origen_;
};

TEST_F(DemosTest, AnEmptyOriginTakesTheDemo) {
  // ".hidden" is hidden, so the origin still counts as empty and the file stays beside the copies.
  dir_.Write("origen/.hidden", "nada\n");  // the hidden list is no file of the reader's
  EXPECT_TRUE(Enviar(origen_, "bra", "braille.*"));
  EXPECT_EQ(platform::ListMatching(origen_, "*"), (std::vector<std::string>{".hidden", "braille.txt", "léame.txt"}));
  EXPECT_THAT(Cues(), ElementsAre(HasSubstr("affirmative")));
  EXPECT_THAT(dialogs_->asked(), IsEmpty());
}

TEST_F(DemosTest, AFullOriginOrAMissingSampleCopiesNothing) {
  dir_.Write("origen/mío.txt", "m");
  EXPECT_FALSE(Enviar(origen_, "bra", "braille.*"));
  ASSERT_EQ(dialogs_->asked().size(), 1u);
  EXPECT_EQ(dialogs_->asked()[0].text, "Carpeta Origen no está vacía.");
  // The file's folder is the same non-empty origin, so the box is shown again and nothing is
  // copied.
  EXPECT_FALSE(Enviar(dir_.Path("origen/mío.txt"), "bra", "braille.*"));  // a file stands for its folder
  EXPECT_EQ(platform::ListMatching(origen_, "*"), std::vector<std::string>{"mío.txt"});

  // "léame.txt" remains, but nothing matches "braille.*", so the negative cue plays.
  fs::remove(dir_.Path("programa/demos/bra/braille.txt"));
  EXPECT_FALSE(Enviar(dir_.Folder("vacío"), "bra", "braille.*"));
  // "daisy" has no folder in this program tree; that second refusal makes the second negative cue.
  EXPECT_FALSE(Enviar(dir_.Path("vacío"), "daisy", "libdaisy.zip"));  // no such demo folder
  EXPECT_THAT(Cues(), ElementsAre(HasSubstr("negative"), HasSubstr("negative")));
  EXPECT_TRUE(fs::is_empty(dir_.Path("vacío")));
}

// Every demo of the menu has its sample in the program's demos.
TEST(DemosDelPrograma, EachSampleIsThere) {
  for (const Demo& demo : kDemos) {
    // ORB_SOURCE_DIR points at the real source tree, so this checks the shipped demos rather than
    // the temporary ones.
    const std::string carpeta = std::string(ORB_SOURCE_DIR) + "/demos/" + demo.subcarpeta;
    EXPECT_FALSE(platform::ListMatching(carpeta, demo.muestra).empty()) << carpeta;
  }
}

}  // namespace
}  // namespace app
