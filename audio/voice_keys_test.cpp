/*
 * Drives TiposCopia1KeyUp with a real CueService and reads its cue log back, so each press is
 * checked both for the field it changes and for the exact cue lines it adds. The fixture points
 * the log into a test folder, sets the audio device to "null" and passes the language list " SP IT
 * ". Each table case starts from a fresh AjustesVoz. NewCues is called before each press to skip
 * earlier lines, because it answers only the lines past the count it saw last.
 */
#include "audio/voice_keys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "audio/cue_service.h"
#include "audio/test_folder.h"

namespace audio {
namespace {

const std::vector<std::string> kLineas = {"Daisy2",           "Hombre vel normal", "Hombre vel rápida",
                                          "Mujer vel normal", "Mujer vel rápida",  "Jorge (espeak)",
                                          "*.* a texto (ANSI)", "WAV a MP3/MP3 a WAV"};

class VoiceKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // NewCues reads the cue lines back from the file named here.
    setenv("ORBALINE_CUE_LOG", dir_.File("cues.log").c_str(), 1);
    setenv("ORBALINE_ALSA_DEVICE", "null", 1);
    settings_.sounds_folder = dir_.File("sonidos");
    settings_.volume = 3;
    cues_ = std::make_unique<CueService>(settings_);
  }
  void TearDown() override {
    unsetenv("ORBALINE_CUE_LOG");
    unsetenv("ORBALINE_ALSA_DEVICE");
  }
  // The cue-log lines written since the last call.
  std::vector<std::string> NewCues() {
    std::vector<std::string> lines;
    std::ifstream in(dir_.File("cues.log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The log is read from its start each time; only lines past the count seen at the previous
    // call are answered.
    std::vector<std::string> fresh(lines.begin() + static_cast<long>(seen_), lines.end());
    seen_ = lines.size();
    return fresh;
  }
  ResultadoTecla Press(TeclaVoz tecla, int linea, bool shift = false, bool alt = false) {
    return TiposCopia1KeyUp({tecla, shift, alt}, linea, kLineas, " SP IT ", voz_, tonos_, *cues_);
  }

  TestFolder dir_;
  CueSettings settings_;
  std::unique_ptr<CueService> cues_;
  AjustesVoz voz_;
  // These tones appear as 880.00 and 440.00 in the expected cue lines.
  TonosVoz tonos_{1, 880, 440};
  size_t seen_ = 0;
};

TEST_F(VoiceKeysTest, KeyOnLineChangesItsSettingWithATone) {
  struct Case {
    TeclaVoz tecla;
    bool shift;
    int linea;
    int AjustesVoz::*campo;
    int antes, despues;
    const char* cue;
  } cases[] = {
      {TeclaVoz::kF2, false, 1, &AjustesVoz::Muestreo, 11, 8, "step tone 440.00 1 3"},
      {TeclaVoz::kF2, false, 4, &AjustesVoz::Muestreo, 8, 11, "step tone 880.00 1 3"},
      {TeclaVoz::kF2, true, 2, &AjustesVoz::Remuestreo, 1, 0, "step tone 440.00 1 3"},
      {TeclaVoz::kF3, false, 2, &AjustesVoz::VozHombre, 1, 2, "step tone 466.16 1 3"},
      {TeclaVoz::kF3, false, 1, &AjustesVoz::VozHombre, 5, 1, "step tone 233.08 1 3"},
      {TeclaVoz::kF3, false, 3, &AjustesVoz::VozMujer, 3, 1, "step tone 233.08 1 3"},
      {TeclaVoz::kF4, false, 1, &AjustesVoz::VelNormal, 4, 5, "step tone 1165.41 1 3"},
      {TeclaVoz::kF4, false, 4, &AjustesVoz::VelRapida, 2, 3, "step tone 699.25 1 3"},
      {TeclaVoz::kF4, false, 5, &AjustesVoz::VelSapi5, 3, 4, "step tone 932.33 1 3"},
      {TeclaVoz::kF6, false, 2, &AjustesVoz::TonoHombre, 3, 4, "step tone 932.33 1 3"},
      {TeclaVoz::kF6, false, 3, &AjustesVoz::TonoMujer, 5, 1, "step tone 233.08 1 3"},
      {TeclaVoz::kF7, false, 5, &AjustesVoz::LeerTitulo, 1, 0, "step tone 440.00 1 3"},
      {TeclaVoz::kF7, false, 3, &AjustesVoz::LeerTitulo, 0, 1, "step tone 880.00 1 3"},
      // Where the key does not apply: the negative cue, nothing changed.
      {TeclaVoz::kF3, false, 0, &AjustesVoz::VozHombre, 1, 1, "negative tone 440.00 1 3"},
      {TeclaVoz::kF3, false, 6, &AjustesVoz::VozHombre, 1, 1, "negative tone 440.00 1 3"},
      {TeclaVoz::kF2, false, 5, &AjustesVoz::Muestreo, 11, 11, "negative tone 440.00 1 3"},
      {TeclaVoz::kF4, false, 6, &AjustesVoz::VelSapi5, 3, 3, "negative tone 440.00 1 3"},
      {TeclaVoz::kF6, false, 5, &AjustesVoz::TonoHombre, 3, 3, "negative tone 440.00 1 3"},
      {TeclaVoz::kF7, false, 0, &AjustesVoz::LeerTitulo, 1, 1, "negative tone 440.00 1 3"},
      {TeclaVoz::kF7, false, 7, &AjustesVoz::LeerTitulo, 1, 1, "negative tone 440.00 1 3"},
  };
  for (const Case& c : cases) {
    voz_ = AjustesVoz{};
    voz_.*c.campo = c.antes;
    // Drains the log so that only this press's cues are compared.
    NewCues();
    EXPECT_EQ(Press(c.tecla, c.linea, c.shift).accion, AccionVoz::kNada);
    EXPECT_EQ(voz_.*c.campo, c.despues) << "line " << c.linea;
    EXPECT_EQ(NewCues(), std::vector<std::string>{c.cue}) << "line " << c.linea;
  }
}

TEST_F(VoiceKeysTest, WithoutTheConverterLinesOneToFourAreSystemVoices) {
  const std::vector<std::string> lineas = {"Daisy2", "Spanish (Spain)", "Spanish (Spain) (mujer)", "Italian",
                                           "Italian (mujer)", "*.* a texto (ANSI)"};
  for (const TeclaPulsada tecla : {TeclaPulsada{TeclaVoz::kF2}, TeclaPulsada{TeclaVoz::kF2, true},
                                   TeclaPulsada{TeclaVoz::kF3}, TeclaPulsada{TeclaVoz::kF8}}) {
    for (int linea = 1; linea <= 4; ++linea) {
      voz_ = AjustesVoz{};
      NewCues();
      TiposCopia1KeyUp(tecla, linea, lineas, " SP IT ", voz_, tonos_, *cues_);
      EXPECT_EQ(NewCues(), std::vector<std::string>{"negative tone 440.00 1 3"}) << linea;
      EXPECT_EQ(voz_.VozHombre + voz_.VozMujer + voz_.Muestreo + voz_.Remuestreo + voz_.Idioma, 1 + 1 + 11 + 1 + 2);
    }
  }
  voz_ = AjustesVoz{};
  // On such a line F4 changes the system-voice speed, from 3 to 4.
  TiposCopia1KeyUp({TeclaVoz::kF4}, 1, lineas, " SP IT ", voz_, tonos_, *cues_);
  EXPECT_EQ(voz_.VelSapi5, 4);
}

TEST_F(VoiceKeysTest, F8WalksTheLanguageCodesAndWraps) {
  // Position 2 holds SP in " SP IT ".
  EXPECT_EQ(voz_.Idioma, 2);
  Press(TeclaVoz::kF8, 1);
  EXPECT_EQ(voz_.Idioma, 5);  // IT
  Press(TeclaVoz::kF8, 3);
  EXPECT_EQ(voz_.Idioma, 2);  // back to SP
  voz_.Idioma = 1;            // a blank: starts from the first code
  Press(TeclaVoz::kF8, 2);
  EXPECT_EQ(voz_.Idioma, 5);
  // Each tone follows the new code's order: IT is order 2 (466.16 Hz) and SP is order 1 (233.08
  // Hz).
  EXPECT_EQ(NewCues(), (std::vector<std::string>{"step tone 466.16 1 3", "step tone 233.08 1 3",
                                                 "step tone 466.16 1 3"}));
  Press(TeclaVoz::kF8, 0);
  EXPECT_EQ(voz_.Idioma, 5);
  EXPECT_EQ(NewCues(), std::vector<std::string>{"negative tone 440.00 1 3"});
}

TEST_F(VoiceKeysTest, EnterAsksForThePreviewAndAltDoesNothing) {
  voz_.VozPorDefecto = 3;
  EXPECT_EQ(Press(TeclaVoz::kEnter, 2).linea, 2);
  const ResultadoTecla sobre_daisy = Press(TeclaVoz::kEnter, 0);
  EXPECT_EQ(sobre_daisy.accion, AccionVoz::kVistaPrevia);
  EXPECT_EQ(sobre_daisy.linea, 3);  // the remembered default line
  // Alt with F3, and a key the handler ignores, must change nothing and sound nothing.
  Press(TeclaVoz::kF3, 1, false, true);
  Press(TeclaVoz::kOtra, 1);
  EXPECT_EQ(voz_.VozHombre, 1);
  EXPECT_TRUE(NewCues().empty());
}

}  // namespace
}  // namespace audio
