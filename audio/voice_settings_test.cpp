/*
 * Checks the tables behind ValoresDeLinea and the language-code lookup. It also writes the twelve
 * keys to a real ini file in a test folder and reads them back, including stored values that are
 * missing or out of range.
 */
#include "audio/voice_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "audio/test_folder.h"

namespace audio {
namespace {

TEST(ValoresDeLinea, StepsOfTheLineGiveSpeedPitchAndVoice) {
  // Worked row: "Hombre vel normal" with VelNormal 1, TonoHombre 5 and VozHombre 2 gives speed
  // 155, pitch 138 + 200 = 338 and voice 3. "Mujer vel rápida" with VelRapida 5, TonoMujer 1 and
  // VozMujer 2 gives 290, 58 + 180 = 238 and voice 6.
  struct Case {
    const char* linea;
    int vel_normal, vel_rapida, tono_hombre, tono_mujer, voz_hombre, voz_mujer;
    ValoresVoz esperado;
  } cases[] = {
      {"Mujer vel normal", 4, 2, 3, 3, 1, 1, {200, 228, 2}},
      {"Hombre vel rápida", 4, 2, 3, 3, 1, 1, {245, 98, 1}},
      {"Hombre vel normal", 1, 2, 5, 3, 2, 1, {155, 338, 3}},
      {"Mujer vel rápida", 4, 5, 3, 1, 1, 2, {290, 238, 6}},
      {"Mujer vel normal", 4, 2, 3, 2, 1, 3, {200, 143, 7}},
      {"Hombre vel normal", 4, 2, 1, 3, 4, 1, {200, 88, 5}},
      {"Hombre vel normal", 4, 2, 1, 3, 5, 1, {200, 58, 8}},
  };
  for (const Case& c : cases) {
    AjustesVoz voz;
    voz.VelNormal = c.vel_normal;
    voz.VelRapida = c.vel_rapida;
    voz.TonoHombre = c.tono_hombre;
    voz.TonoMujer = c.tono_mujer;
    voz.VozHombre = c.voz_hombre;
    voz.VozMujer = c.voz_mujer;
    const ValoresVoz v = ValoresDeLinea(voz, c.linea);
    EXPECT_EQ(v.velocidad, c.esperado.velocidad) << c.linea;
    EXPECT_EQ(v.tono, c.esperado.tono) << c.linea << " voice step " << c.voz_hombre << "/" << c.voz_mujer;
    EXPECT_EQ(v.voz, c.esperado.voz) << c.linea;
  }
}

TEST(CodigoDeIdioma, CodeAtThePositionElseSp) {
  // In " SP IT ", SP begins at position 2 and IT at position 5.
  EXPECT_EQ(CodigoDeIdioma(" SP IT ", 2), "SP");
  EXPECT_EQ(CodigoDeIdioma(" SP IT ", 5), "IT");
  EXPECT_EQ(CodigoDeIdioma(" SP IT ", 1), "sp");   // a blank
  EXPECT_EQ(CodigoDeIdioma(" SP IT ", 40), "sp");  // beyond
  EXPECT_EQ(CodigoDeIdioma("", 2), "sp");
}

TEST(VozPorDefecto, WrittenKeysReadBackAndChooseTheLine) {
  TestFolder dir;
  const std::string ini = dir.File("orbaline.ini");
  AjustesVoz voz;
  voz.Muestreo = 8;
  voz.VozMujer = 3;
  voz.Idioma = 5;
  ASSERT_TRUE(GuardarVozPorDefecto(ini, 3, voz));
  EXPECT_EQ(voz.VozPorDefecto, 3);

  AjustesVoz leida;
  EXPECT_EQ(LeerVozPorDefecto(ini, 8, leida), 3);
  EXPECT_EQ(leida.Muestreo, 8);
  EXPECT_EQ(leida.VozMujer, 3);
  EXPECT_EQ(leida.Idioma, 5);
  // A list too short for the stored line selects line 1.
  EXPECT_EQ(LeerVozPorDefecto(ini, 3, leida), 1);

  // Line 0 or no line selected stores line 1.
  ASSERT_TRUE(GuardarVozPorDefecto(ini, 0, voz));
  EXPECT_EQ(voz.VozPorDefecto, 1);
  ASSERT_TRUE(GuardarVozPorDefecto(ini, -1, voz));
  EXPECT_EQ(voz.VozPorDefecto, 1);
}

TEST(VozPorDefecto, MissingOrOutOfRangeKeysKeepTheirValues) {
  TestFolder dir;
  const std::string ini = dir.File("orbaline.ini");
  // Muestreo 9 is not one of the two rates, VozMujer 4 is above 3 and LeerTitulo 7 is above 1, so
  // those fields keep their defaults. TonoHombre 5 is in range and is taken.
  std::ofstream(ini) << "[Detalles de copia]\nMuestreo=9\nVozMujer=4\nTonoHombre=5\nLeerTitulo=7\n";
  AjustesVoz voz;
  // No stored line: the default is the number of lines, which selects line 1.
  EXPECT_EQ(LeerVozPorDefecto(ini, 7, voz), 1);
  EXPECT_EQ(voz.Muestreo, 11);
  EXPECT_EQ(voz.VozMujer, 1);
  EXPECT_EQ(voz.TonoHombre, 5);
  EXPECT_EQ(voz.LeerTitulo, 1);
}

}  // namespace
}  // namespace audio
