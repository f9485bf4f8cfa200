/*
 * Checks the converter's option file in five ways: its exact text for default settings, how
 * settings and the line's text change single keys, the answer when no speech library exists,
 * in-place key replacement, and whether the real converter accepts a file written this way. The
 * fixture points the remembered library at a path never created and writes a one-byte file as the
 * settings' library, so BibliotecaVox must pick the second.
 */
#include "audio/vorandel_ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio/test_folder.h"
#include "platform/paths.h"
#include "platform/process_starter.h"

namespace audio {
namespace {

// The whole file as bytes; empty when it cannot be opened.
std::string Leer(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Valor(const ClavesIni& claves, const std::string& clave) {
  for (const auto& [k, v] : claves)
    if (k == clave) return v;
  return "<none>";
}

class IniVoranTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datos_.vox_recordado = dir_.File("missing/libvox.so");
    datos_.vox_ajustes = dir_.Write("Voz_Def/libvox.so", {'x'});
    datos_.destino = dir_.File("Temp/TMP3Temp");
    datos_.idiomas = " SP IT ";
    // This shows up as BitRate=64 in the expected text.
    datos_.bit_rate = 64;
    datos_.encoder = dir_.File("Vorandel/liblame_enc.so");
  }
  TestFolder dir_;
  DatosIniVoran datos_;
};

TEST_F(IniVoranTest, TwentyFourKeysInOrder) {
  AjustesVoz voz;
  datos_.linea = "Mujer vel normal";
  const std::string vox = BibliotecaVox(datos_);
  EXPECT_EQ(vox, datos_.vox_ajustes);  // the remembered one is gone
  const ClavesIni claves = ClavesIniVoran(voz, datos_, vox);
  // Defaults on "Mujer vel normal": VelNormal 4 gives speed 200, pitch is 98 + 130 = 228, voice is
  // 2, and Idioma 2 gives SP.
  EXPECT_EQ(TextoIniVoran(claves),
            "Destinazione=" + datos_.destino +
                "\nTipoTesto=Windows\nGruppi=No\nFrammenti=16\nRigaFrammenta=\nNomeFile=\nTitolo=Si\nLingua=SP\n"
                "Velocita=200\nTonalita=228\nVoce=2\nVolume=100\nPausaTesta=0\nPausaCoda=0\nSample=11\n"
                "Resample=Si\nBitRate=64\nID3Tag=No\nPriorita=Bassa\nVerbosita=0\nConfermaCancella=No\n"
                "AvvisiFinestra=No\nVOXDLL=" +
                vox + "\nMP3DLL=" + datos_.encoder + "\n");
}

TEST_F(IniVoranTest, SettingsAndLineChangeTheirKeys) {
  // Idioma 5 gives IT, while 1 (a blank) and 30 (past the end) give "sp". The fast lines use
  // VelRapida's default step 2, giving 245; the normal line uses VelNormal 4, giving 200.
  struct Case {
    const char* linea;
    int leer_titulo, muestreo, remuestreo, idioma;
    const char* titolo;
    const char* lingua;
    const char* resample;
    const char* velocita;
  } cases[] = {
      {"Hombre vel rápida", 0, 8, 0, 5, "No", "IT", "No", "245"},
      {"Hombre vel normal", 1, 11, 1, 1, "Si", "sp", "Si", "200"},
      {"Mujer vel rápida", 1, 11, 1, 30, "Si", "sp", "Si", "245"},
  };
  for (const Case& c : cases) {
    AjustesVoz voz;
    voz.LeerTitulo = c.leer_titulo;
    voz.Muestreo = c.muestreo;
    voz.Remuestreo = c.remuestreo;
    voz.Idioma = c.idioma;
    datos_.linea = c.linea;
    const ClavesIni claves = ClavesIniVoran(voz, datos_, "/x/libvox.so");
    // Changing settings never adds or drops a key.
    ASSERT_EQ(claves.size(), 24u);
    EXPECT_EQ(Valor(claves, "Titolo"), c.titolo) << c.linea;
    EXPECT_EQ(Valor(claves, "Lingua"), c.lingua) << c.linea;
    EXPECT_EQ(Valor(claves, "Resample"), c.resample) << c.linea;
    EXPECT_EQ(Valor(claves, "Sample"), std::to_string(c.muestreo)) << c.linea;
    EXPECT_EQ(Valor(claves, "Velocita"), c.velocita) << c.linea;
  }
}

TEST_F(IniVoranTest, NoSpeechLibraryFound) {
  datos_.vox_ajustes = dir_.File("also/missing.so");
  EXPECT_EQ(BibliotecaVox(datos_), "");
}

TEST_F(IniVoranTest, HeadingKeysReplaceTheirLinesInPlace) {
  datos_.linea = "Hombre vel normal";
  ClavesIni claves = ClavesIniVoran(AjustesVoz{}, datos_, "/x/libvox.so");
  PonerClave(claves, "Frammenti", "128");
  PonerClave(claves, "RigaFrammenta", "@@@");
  ASSERT_EQ(claves.size(), 24u);
  // Frammenti and RigaFrammenta are entries 3 and 4 counting from 0, so replacing them must keep
  // them there and keep the count at 24.
  EXPECT_EQ(claves[3].second, "128");
  EXPECT_EQ(claves[4].second, "@@@");
}

// The real converter reads what we write: each case runs it in test mode
// (speech to ALSA's null device) and it must end without an error line.
TEST_F(IniVoranTest, ConverterAcceptsTheFile) {
  // ORB_BIN_DIR comes from the build; the test is skipped when the converter or its speech library
  // is absent.
  const std::string home = std::string(ORB_BIN_DIR) + "/accesori/OtrosExe/Vorandel";
  const std::string vox = std::string(ORB_BIN_DIR) + "/accesori/Voz_Def/libvox.so";
  if (!platform::IsFile(home + "/vorandel") || !platform::IsFile(vox))
    GTEST_SKIP() << "program folder not built at " << home;
  const std::string texto = dir_.Write("muestra.txt", {'H', 'o', 'l', 'a', '.', '\r', '\n'});
  struct Case {
    const char* linea;
    int bit_rate;
    bool titulos;
  } cases[] = {{"Mujer vel normal", 32, false}, {"Hombre vel rápida", 128, true}};
  for (const Case& c : cases) {
    // One folder per case, named by bit rate, so the two runs keep separate ini and log files.
    const std::string run = dir_.File(std::string("run") + std::to_string(c.bit_rate));
    std::filesystem::create_directories(run);
    datos_.linea = c.linea;
    datos_.bit_rate = c.bit_rate;
    datos_.destino = run;
    datos_.encoder = home + "/liblame_enc.so";
    ClavesIni claves = ClavesIniVoran(AjustesVoz{}, datos_, vox);
    // The titles case also sets the two heading keys, which PonerClave replaces in place.
    if (c.titulos) {
      PonerClave(claves, "Frammenti", "128");
      PonerClave(claves, "RigaFrammenta", "@@@");
    }
    ASSERT_EQ(EscribirIniVoran(run + "/vorandel.ini", claves), 0);
    platform::ProcessSpec spec;
    spec.argv = {home + "/vorandel", "/TITOLO=Si", "/BR=" + std::to_string(c.bit_rate), "/TEST", texto};
    // VORANDEL_HOME names the run folder where the ini was just written, and speech goes to ALSA's
    // null device.
    spec.environment = {{"VORANDEL_HOME", run}, {"VOX_ALSA_DEVICE", "null"}};
    spec.stdout_path = run + "/out.log";
    // Error output goes to the same log, so the search below sees any error line.
    spec.stderr_path = spec.stdout_path;
    platform::Process p;
    std::string error;
    ASSERT_TRUE(p.Start(spec, error)) << error;
    p.Wait();
    const std::string out = Leer(run + "/out.log");
    EXPECT_EQ(p.ExitCode(), 0);
    // An "ERRORE" anywhere in the combined output fails the case even when the exit code is 0.
    EXPECT_EQ(out.find("ERRORE"), std::string::npos) << c.linea << ":\n" << out;
  }
}

}  // namespace
}  // namespace audio
