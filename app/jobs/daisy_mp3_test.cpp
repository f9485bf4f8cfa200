// DAISY books to MP3 folders, unit by unit on small books made here: the
// deletion question's answers, the size estimate, reduced files, the
// keep-names mode, and the WAV book with a lame that fails.
#include "app/jobs/daisy_mp3.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/core/background_wait.h"
#include "app/core/orbaline_error.h"
#include "app/core/test_folder.h"
#include "app/dialogs/scripted_dialogs.h"
#include "audio/cue_service.h"
#include "audio/lame_test_sound.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class DaisyMp3 : public testing::Test {
 protected:
  DaisyMp3() {
    setenv("ORBALINE_ALSA_DEVICE", "no_such_alsa_device", 1);
    servicios_.layout = ProgramLayout::For(folder_.Path() + "prog/");
    for (const std::string& f : {servicios_.layout.temp, Origen(), Destino()}) fs::create_directories(f);
    servicios_.cues = &cues_;
    servicios_.waiter = &waiter_;
    servicios_.ajustes = &ajustes_;
    servicios_.dialogs = &dialogs_;
    ajustes_.NNumNombreMP3 = 4;
    ajustes_.ConfirmarEliminacionAlCopiar = true;
  }
  ~DaisyMp3() override { unsetenv("ORBALINE_ALSA_DEVICE"); }

  std::string Origen() const { return folder_.File("origen"); }
  std::string Destino() const { return folder_.File("destino"); }

  // A book of SMIL files "s<i>.smil", each playing one of `audio`.
  void Libro(const std::vector<std::string>& audio) {
    std::string ncc = "<html><head><meta name=\"dc:title\" content=\"El libro de arena\"/></head><body>\n";
    for (size_t i = 0; i < audio.size(); ++i) {
      const std::string smil = "S" + std::to_string(i) + ".smil";
      ncc += "<h1><a href=\"" + smil + "#t\">" + std::to_string(i) + "</a></h1>\n";
      folder_.Write("origen/" + smil, "<smil><body><par id=\"t\">\n<audio src=\"" + audio[i] +
                                          "\" clip-begin=\"npt=0s\" clip-end=\"npt=1s\"/>\n</par></body></smil>\n");
    }
    folder_.Write("origen/ncc.html", ncc + "</body></html>\n");
  }

  ResultadoDaisy Convertir(OpcionesDaisyMp3 opciones = {}) {
    return LeerHtml(servicios_, opciones, Origen() + "/ncc.html", Origen(), Destino());
  }

  static std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }

  TestFolder folder_;
  Ajustes ajustes_;
  ScriptedDialogs dialogs_{{}};
  audio::CueService cues_{audio::CueSettings{}};
  JoiningWaiter waiter_;
  ServiciosTrabajo servicios_;
};

TEST_F(DaisyMp3, TheDeletionQuestionsAnswers) {
  struct Case {
    const char* answer;
    bool preguntar;
    bool cancelado;
    const char* first_target;
    bool old_files_kept;
  } cases[] = {
      {"si", true, false, "0000.mp3", false},
      {"no", true, false, "0002.mp3", true},
      {"cancelar", true, true, "", true},
      {"si", false, false, "0002.mp3", true},  // the "/Daisy" mode asks nothing
  };
  Libro({"a.mp3"});
  folder_.Write("origen/a.mp3", "a");
  for (const Case& c : cases) {
    fs::remove_all(Destino());
    folder_.Write("destino/0007.mp3", "x");
    folder_.Write("destino/0009.mp3", "y");
    folder_.Write("destino/notas.txt", "z");
    dialogs_ = ScriptedDialogs({c.answer});
    const ResultadoDaisy r = Convertir({false, c.preguntar});
    EXPECT_EQ(r.cancelado, c.cancelado) << c.answer;
    if (c.cancelado) {
      EXPECT_TRUE(r.lista_copia.empty());
    } else {
      ASSERT_EQ(r.lista_copia.size(), 1u) << c.answer;
      EXPECT_EQ(r.lista_copia[0], Origen() + "/a.mp3|" + Destino() + "/" + c.first_target) << c.answer;
    }
    const std::set<std::string> kept = {"0000.mp3", "0001.mp3", "notas.txt"}, cleared = {"notas.txt"};
    EXPECT_EQ(Names(Destino()), c.old_files_kept ? kept : cleared) << c.answer;
    ASSERT_EQ(dialogs_.asked().size(), c.preguntar ? 1u : 0u) << c.answer;
    if (c.preguntar) {
      EXPECT_EQ(dialogs_.asked()[0].kind, "caja si-no-cancelar aviso");
      EXPECT_EQ(dialogs_.asked()[0].text, kPreguntaEliminarEnDestino);
    }
  }
}

TEST_F(DaisyMp3, SizeEstimateOfTheSoundFiles) {
  folder_.Write("origen/a.mp3", std::string(600, 'a'));
  folder_.Write("origen/b.MPG", std::string(300, 'b'));
  folder_.Write("origen/c.wav", std::string(5000, 'c'));
  EXPECT_EQ(TamDeCopiaDaisy(Origen(), false, 0), 900u);
  EXPECT_EQ(TamDeCopiaDaisy(Origen(), true, 0), 150u);
  EXPECT_EQ(TamDeCopiaDaisy(Origen(), true, 1), 300u);
  EXPECT_EQ(TamDeCopiaDaisy(Origen() + "/ncc.html", false, 0), 900u);  // an origin naming a file: its folder
}

// Reduced files come from the work folder; a file whose reduction failed
// (none there) from the origin, so no line names a file that exists nowhere.
TEST_F(DaisyMp3, ReducedFilesFirstAndTheOriginsWhereNoneWasMade) {
  Libro({"Uno.mp3", "dos.mp3"});
  folder_.Write("origen/Uno.mp3", "1");
  folder_.Write("origen/dos.mp3", "2");
  folder_.Write("prog/Temp/Uno.mp3", "reducido");
  const ResultadoDaisy r = Convertir();
  EXPECT_EQ(r.lista_copia, (std::vector<std::string>{servicios_.layout.temp + "/Uno.mp3|" + Destino() + "/0000.mp3",
                                                     Origen() + "/dos.mp3|" + Destino() + "/0001.mp3"}));
}

// Keep-names: the files' own names as they are on disk, with the SMIL files
// and the NCC; a SMIL file written as plain text keeps its name too.
TEST_F(DaisyMp3, KeepNamesCopiesTheBookFilesUnderTheirNamesOnDisk) {
  ajustes_.TextoEnNombreMP3 = true;
  Libro({"Capitulo.MP3", "final.mp3"});
  folder_.Write("origen/Capitulo.MP3", "1");
  folder_.Write("origen/final.mp3", "2");
  folder_.Write("origen/extra.mp3", "3");
  const ResultadoDaisy r = Convertir({true, true});
  EXPECT_EQ(r.lista_copia, (std::vector<std::string>{
                               Origen() + "/Capitulo.MP3|" + Destino() + "/Ellibrod - Capitulo.MP3",
                               Origen() + "/final.mp3|" + Destino() + "/Ellibrod - final.mp3",
                               Origen() + "/extra.mp3|" + Destino() + "/extra.mp3"}));
  EXPECT_EQ(Names(Destino()), (std::set<std::string>{"S0.smil", "S1.smil", "ncc.html"}));
  EXPECT_EQ(folder_.Read("destino/S0.smil"), folder_.Read("origen/S0.smil"));
  ASSERT_EQ(r.mensajes.size(), 1u);
  EXPECT_EQ(r.mensajes[0].substr(0, 50), "El siguiente archivo no forma parte del libro DAIS");

  // A SMIL file that cannot be copied is told once the copy has ended.
  fs::remove(Destino() + "/S1.smil");
  fs::create_directories(Destino() + "/S1.smil");
  const ResultadoDaisy again = Convertir({true, true});
  ASSERT_EQ(again.mensajes.size(), 2u);
  EXPECT_EQ(again.mensajes[1], "No se han copiado estos archivos del libro DAISY:\r\nS1.smil\r\n");
}

// A WAV book whose lame fails (stand-ins must be named "lame": the batch
// counts the ends of lame runs): nothing lost, the WAV copied as it is, its
// SMIL kept as it was in both places, the failure told.
TEST_F(DaisyMp3, AWavBookWhoseLameFailsKeepsItsWavAndSmil) {
  const std::string lame = folder_.Write("falla/lame", "#!/bin/sh\nexit 1\n");
  fs::permissions(lame, fs::perms::owner_all);
  servicios_.programas.lame = lame;
  Libro({"hmhc0001.wav"});
  folder_.Write("origen/hmhc0001.wav", "RIFF");
  const std::string smil = folder_.Read("origen/S0.smil");
  const ResultadoDaisy r = Convertir({true, true});
  EXPECT_EQ(r.lista_copia,
            (std::vector<std::string>{Origen() + "/hmhc0001.wav|" + Destino() + "/hmhc0001.wav"}));
  EXPECT_TRUE(fs::exists(Origen() + "/hmhc0001.wav"));
  EXPECT_EQ(folder_.Read("origen/S0.smil"), smil);
  EXPECT_EQ(folder_.Read("destino/S0.smil"), smil);
  ASSERT_FALSE(r.mensajes.empty());
  EXPECT_NE(r.mensajes[0].find("hmhc0001.wav"), std::string::npos) << r.mensajes[0];
}

// The same book with lame working: the kept SMIL names the MP3 in both
// places and the converted WAV is gone.
TEST_F(DaisyMp3, AWavBookInKeepNamesModeNamesItsMp3) {
  servicios_.programas.lame = "lame";
  Libro({"hmhc0001.WAV"});
  const std::vector<unsigned char> wav = audio::SineWav(0.5);
  folder_.Write("origen/hmhc0001.WAV", std::string(wav.begin(), wav.end()));
  const ResultadoDaisy r = Convertir({true, true});
  EXPECT_EQ(r.lista_copia, (std::vector<std::string>{Origen() + "/hmhc0001.mp3|" + Destino() + "/hmhc0001.mp3"}));
  EXPECT_FALSE(fs::exists(Origen() + "/hmhc0001.WAV"));
  EXPECT_NE(folder_.Read("origen/S0.smil").find("src=\"hmhc0001.mp3\""), std::string::npos);
  EXPECT_EQ(folder_.Read("destino/S0.smil"), folder_.Read("origen/S0.smil"));
}

TEST_F(DaisyMp3, AWavBookInAnOriginThatTakesNoFileIsRefusedBeforeLame) {
  servicios_.programas.lame = "/nonexistent/lame";
  Libro({"a.wav"});
  folder_.Write("origen/a.wav", "RIFF");
  fs::permissions(Origen(), fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(Origen().c_str(), W_OK) == 0) {
    fs::permissions(Origen(), fs::perms::owner_all);
    GTEST_SKIP() << "this user writes in any folder";
  }
  try {
    Convertir();
    ADD_FAILURE() << "no error";
  } catch (const OrbalineError& e) {
    EXPECT_STREQ(e.what(), kErrorNoEscribirEnOrigen);
  }
  fs::permissions(Origen(), fs::perms::owner_all);
}

}  // namespace
}  // namespace app
