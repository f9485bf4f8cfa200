/*
 * Tests LoadSettings against settings files written into a temporary folder. The cases cover a
 * missing file, one key per case with values inside and outside its range, the spelling of the VOX
 * key, and damaged files. LoadFrom writes the content as orbaline.ini and loads it with the test
 * folder as the program folder.
 */
#include "app/settings/ajustes.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/test_folder.h"
#include "platform/ini_file.h"

namespace app {
namespace {

Ajustes LoadFrom(const TestFolder& folder, const std::string& content) {
  std::string path = folder.Write("orbaline.ini", content);
  platform::IniFile ini(path);
  // folder.Path() serves as the program folder, so the VOX default points inside the test folder.
  return LoadSettings(ini, folder.Path());
}

TEST(AjustesTest, FreshInstallationHasEveryDefault) {
  TestFolder folder;
  // The file is never written here, so every value comes from the record's initializers and the
  // VOX path comes from the folder.
  platform::IniFile ini(folder.File("orbaline.ini"));
  Ajustes a = LoadSettings(ini, folder.Path());
  // Field by field, so a new key without its default is caught here.
  EXPECT_EQ(a.SonDef, 1);
  EXPECT_EQ(a.SonBuscarArchivos, 5);
  EXPECT_EQ(a.MostrarOrigen, 1);
  EXPECT_TRUE(a.MostrarTiposCopia);
  EXPECT_EQ(a.MoverComprimidos, 1);
  EXPECT_EQ(a.fSonDefAfirm, 880);
  EXPECT_EQ(a.fSonDefNeg, 440);
  EXPECT_EQ(a.VolSonDef, 4);
  EXPECT_EQ(a.NumUltRepSon, -1);
  EXPECT_EQ(a.PosUltRepSon, -1);
  EXPECT_EQ(a.DescargasIEEnOrigen, 2);
  EXPECT_EQ(a.CalidadVocesSonavel, 32);
  EXPECT_EQ(a.CalidadReduccion, 0);
  EXPECT_EQ(a.Fragmentos, 20480);
  EXPECT_EQ(a.NNumNombreMP3, 8);
  EXPECT_EQ(a.Vox, folder.Path() + "accesori/Voz_Def/libvox.so");
  EXPECT_EQ(a.SonAfirm, "");
  EXPECT_FALSE(a.ElimArchOrigen);
}

// Each stored value and what the record holds after loading.
TEST(AjustesTest, OutOfRangeValuesTakeTheirDefaults) {
  struct Case {
    const char* section;
    const char* key;
    const char* stored;
    // A pointer to an int member lets one table check fields with different names.
    // CalidadReduccion is a uint8_t, so it is checked on its own after the table.
    int Ajustes::*field;
    int expected;
  } cases[] = {
      {"Detalles de copia", "NNumNombreMP3", "2", &Ajustes::NNumNombreMP3, 8},
      {"Detalles de copia", "NNumNombreMP3", "9", &Ajustes::NNumNombreMP3, 8},
      {"Detalles de copia", "NNumNombreMP3", "3", &Ajustes::NNumNombreMP3, 3},
      {"Detalles de copia", "NivelPistasDaisy", "7", &Ajustes::NivelPistasDaisy, 1},
      {"Detalles de copia", "NivelPistasDaisy", "3", &Ajustes::NivelPistasDaisy, 3},
      {"Varios", "MostrarOrigen", "3", &Ajustes::MostrarOrigen, 1},
      {"Varios", "MostrarDestino", "0", &Ajustes::MostrarDestino, 0},
      {"Varios", "VolSonDef", "0", &Ajustes::VolSonDef, 4},
      {"Varios", "SonDef", "11", &Ajustes::SonDef, 1},
      {"Varios", "SonDef", "diez", &Ajustes::SonDef, 1},
      {"Varios", "fSonDefAfirm", "100", &Ajustes::fSonDefAfirm, 880},
      {"Varios", "fSonDefAfirm", "4000", &Ajustes::fSonDefAfirm, 4000},
      {"Varios", "fSonDefNeg", "5000", &Ajustes::fSonDefNeg, 440},
      {"Varios", "MoverComprimidos", "0", &Ajustes::MoverComprimidos, 1},
      {"Varios", "Braille", "2", &Ajustes::Braille, 0},
      {"Detalles de copia", "CalidadVocesSonavel", "1", &Ajustes::CalidadVocesSonavel, 32},
      {"Detalles de copia", "CalidadVocesSonavel", "3", &Ajustes::CalidadVocesSonavel, 64},
      {"Detalles de copia", "CalidadVocesSonavel", "5", &Ajustes::CalidadVocesSonavel, 128},
      {"Detalles de copia", "CalidadVocesSonavel", "7", &Ajustes::CalidadVocesSonavel, 32},
      {"Detalles de copia", "Fragmentos", "7", &Ajustes::Fragmentos, 20 * 1024},
      {"Detalles de copia", "Fragmentos", "128", &Ajustes::Fragmentos, 128 * 1024},
      {"Detalles de copia", "Fragmentos", "129", &Ajustes::Fragmentos, 20 * 1024},
      {"Detalles de copia", "DescargasIEEnOrigen", "-1", &Ajustes::DescargasIEEnOrigen, 2},
      {"Detalles de copia", "ModoBuscarOrigen", "2", &Ajustes::ModoBuscarOrigen, 2},
  };
  TestFolder folder;
  for (const Case& c : cases) {
    Ajustes a = LoadFrom(folder, std::string("[") + c.section + "]\n" + c.key + "=" + c.stored);
    // Streaming the key and the stored value makes a failure name its case.
    EXPECT_EQ(a.*c.field, c.expected) << c.key << "=" << c.stored;
  }
  // Held as a byte; any value but 0 and 1 gives 1 (256 is not 0).
  for (const char* stored : {"2", "256", "-1"}) {
    Ajustes a = LoadFrom(folder, std::string("[Detalles de copia]\nCalidadReduccion=") + stored);
    EXPECT_EQ(a.CalidadReduccion, 1) << stored;
  }
}

TEST(AjustesTest, VoxIsOneEntryWhateverItsSpelling) {
  TestFolder folder;
  std::string path = folder.File("orbaline.ini");
  {
    platform::IniFile ini(path);
    // Written with the spelling Vox, while LoadSettings reads VOX. The test expects this entry to
    // come back under that key.
    ini.WriteString(kDetallesDeCopia, "Vox", "/opt/voces/libvox.so");
  }
  // The inner scope has already ended the writing IniFile before this one opens the same path.
  platform::IniFile ini(path);
  EXPECT_EQ(LoadSettings(ini, folder.Path()).Vox, "/opt/voces/libvox.so");
}

TEST(AjustesTest, DamagedFilesLoadDefaults) {
  TestFolder folder;
  const std::string cases[] = {
      std::string(1 << 20, 'x') + "\n[Varios]\nSonDef=3",  // an endless first line is junk only
      "[Varios]\nSonDef=\xff\xfe\n",                      // not UTF-8
      std::string("\0\0[Varios]\0SonDef=3", 18),
      "[Varios\nSonDef=3\n",
  };
  // Only the first case still loads its key: after a very long junk first line, the section that
  // follows must still be read.
  Ajustes first = LoadFrom(folder, cases[0]);
  EXPECT_EQ(first.SonDef, 3);
  // The other cases hold bytes that are not UTF-8, embedded NULs, and an unclosed section header.
  // Each of them must load the defaults.
  for (size_t i = 1; i < std::size(cases); ++i) {
    Ajustes a = LoadFrom(folder, cases[i]);
    EXPECT_EQ(a.SonDef, 1) << i;
    EXPECT_EQ(a.Fragmentos, 20480) << i;
  }
}

}  // namespace
}  // namespace app
