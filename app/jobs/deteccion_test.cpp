/*
 * Tests for the device watch rules: menu items from origin names, line and caption choices, NCC
 * numbering in a temporary folder, the network probe's single helper, and one-time DAISY CD
 * offers. The fixture makes a fresh folder under /tmp for each test and removes it afterwards. The
 * CD test copies a shared DAISY corpus and skips when that corpus is absent.
 */
#include "app/jobs/deteccion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/file_tree.h"
#include "platform/mask.h"
#include "platform/paths.h"

namespace app {
namespace {

// Creates or truncates the file, empty by default.
void Escribir(const std::string& ruta, const std::string& texto = "") { std::ofstream(ruta) << texto; }

class Deteccion : public ::testing::Test {
 protected:
  void SetUp() override {
    char plantilla[] = "/tmp/orb-deteccion-XXXXXX";
    ASSERT_NE(mkdtemp(plantilla), nullptr);
    raiz_ = plantilla;
  }
  void TearDown() override { platform::RemoveTree(raiz_, {}); }
  // EXPECT rather than ASSERT, so a failed folder creation is reported but the test goes on.
  std::string Carpeta(const std::string& nombre) {
    const std::string ruta = raiz_ + "/" + nombre;
    EXPECT_EQ(platform::MakeFolderPath(ruta), 0);
    return ruta;
  }
  std::string raiz_;
};

TEST(DeteccionMenus, OriginNamesEnableTheirItems) {
  OutsidePaths solo_unzip;
  solo_unzip.unzip = "/usr/bin/unzip";
  OutsidePaths ambos = solo_unzip;
  const OutsidePaths ninguno;
  ambos.unar = "/usr/bin/unar";
  struct Caso {
    std::vector<std::string> nombres;
    const OutsidePaths* programas;
    bool prueba, descomprimir, daisy;
  } casos[] = {
      {{"NCC00001.HTML", "a.MP3"}, &solo_unzip, true, false, true},
      {{"ncc.html", "b.wav"}, &solo_unzip, true, false, true},
      {{"ncc.html", "b.smil"}, &solo_unzip, false, false, true},
      {{"a.mp3"}, &solo_unzip, false, false, false},
      {{"libro.RAR"}, &solo_unzip, false, false, false},
      {{"libro.rar", "otro.Zip"}, &solo_unzip, false, true, false},
      {{"libro.rar"}, &ambos, false, true, false},
      {{"libro.zip"}, &ambos, false, true, false},
      {{"libro.zip"}, &ninguno, false, false, false},
  };
  // A failure message labels each case by its first name.
  for (const Caso& c : casos) {
    const MenusOrigen m = MenusPorOrigen(c.nombres, *c.programas);
    EXPECT_EQ(m.prueba_reduccion, c.prueba) << c.nombres[0];
    EXPECT_EQ(m.daisy, c.daisy) << c.nombres[0];
    EXPECT_EQ(m.descomprimir, c.descomprimir) << c.nombres[0];
  }
}

// A dropped ncc.html takes the next number and never replaces a file.
// The line follows the origin, the captions follow the line; a running
// copy's count and the converter's "Mover" are never overwritten.
TEST(DeteccionVentana, LineAndCaptionsFollowTheOrigin) {
  EXPECT_EQ(LineaPorOrigen(true, 3, 2), 0);
  EXPECT_EQ(LineaPorOrigen(false, 3, 2), 3);
  EXPECT_EQ(LineaPorOrigen(false, -1, 2), 2);

  EXPECT_EQ(CaptionPorLinea(0, "ORBALINE"), "[Daisy2 a MP3] - ORBALINE");
  EXPECT_EQ(CaptionPorLinea(2, "[Daisy2 a MP3] - ORBALINE"), "[Texto a voz] - ORBALINE");
  EXPECT_EQ(CaptionPorLinea(1, "[Texto a voz] - ORBALINE"), "[Texto a voz] - ORBALINE");
  EXPECT_EQ(CaptionPorLinea(0, "[Daisy2 a MP3] - ORBALINE"), "[Daisy2 a MP3] - ORBALINE");
  EXPECT_EQ(CaptionPorLinea(-1, "ORBALINE"), "ORBALINE");

  EXPECT_EQ(CaptionBoton("3 de 9", false), "C&onvertir");
  EXPECT_EQ(CaptionBoton("3 de 9", true), "3 de 9");
  EXPECT_EQ(CaptionBoton("Mover", false), "Mover");
}

TEST_F(Deteccion, DroppedNccTakesTheNextFreeNumber) {
  const std::string o = Carpeta("origen");
  Escribir(o + "/ncc.html", "nuevo");
  // ncc.html is the only ncc*.html, so n is 0.
  EXPECT_EQ(NumerarNcc(o), "ncc00000.html");
  Escribir(o + "/NCC.HTML", "segundo");
  // The upper-case NCC.HTML is found too; ncc00000.html plus that name give n = 1.
  EXPECT_EQ(NumerarNcc(o), "ncc00001.html");
  // No ncc.html is left, so nothing is renamed.
  EXPECT_EQ(NumerarNcc(o), "");
  // A gap: two numbered files, the taken "00002" is passed over.
  platform::RemoveTree(o + "/ncc00000.html", {});
  Escribir(o + "/ncc00002.html", "viejo");
  Escribir(o + "/ncc.html", "tercero");
  // With ncc00001, ncc00002 and ncc.html present, n is 2; 00002 is taken and keeps its content, so
  // 00003 is used.
  EXPECT_EQ(NumerarNcc(o), "ncc00003.html");
  std::ifstream viejo(o + "/ncc00002.html");
  std::string texto;
  viejo >> texto;
  EXPECT_EQ(texto, "viejo");
  // A folder named ncc.html is not a regular file and is not renamed.
  Carpeta("origen/ncc.html");
  EXPECT_EQ(NumerarNcc(o), "");
}

// A network volume that does not answer in time is skipped; its helper is
// not started again while it runs, and its late answer is taken.
TEST_F(Deteccion, SlowNetworkVolumeHoldsOneProbe) {
  const std::string red = Carpeta("red");
  platform::Volume v;
  v.type = platform::kDriveRemote;
  v.mount.mount_point = red;
  // The helper logs each start to "inicios" and runs until "fin" exists; the trailing "sh" becomes
  // $0, so the appended mount point becomes $1.
  SondaVolumenes sonda(20, {"sh", "-c", "echo >> \"$1/inicios\"; while [ ! -e \"$1/fin\" ]; do sleep 0.01; done",
                            "sh"});
  // 20 ms pass while the helper still waits; the second call finds it pending and starts no new
  // one.
  EXPECT_FALSE(sonda.Responde(v));
  EXPECT_FALSE(sonda.Responde(v));
  Escribir(red + "/fin");
  bool respondio = false;
  // Once the helper can end, this polls up to 500 times, 10 ms apart, for its late answer.
  for (int i = 0; i < 500 && !respondio; ++i) {
    respondio = sonda.Responde(v);
    if (!respondio) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(respondio);
  std::ifstream inicios(red + "/inicios");
  // A single line proves the helper started only once over all the calls.
  EXPECT_EQ(std::count(std::istreambuf_iterator<char>(inicios), {}, '\n'), 1);
}

TEST_F(Deteccion, DaisyCdIsOfferedOncePerRun) {
  const std::string corpus = std::string(ORB_SHARED_DIR) + "/corpus/daisy/es-amis-bienvenida";
  if (!platform::IsDirectory(corpus)) GTEST_SKIP() << "no corpus";
  const std::string cd = raiz_ + "/cd";
  ASSERT_EQ(platform::CopyTree(corpus, cd, {}).error, 0);
  const std::string sin_titulo = Carpeta("sin_titulo");
  Escribir(sin_titulo + "/ncc.html", "<html><head></head></html>");
  Escribir(sin_titulo + "/a.smil");
  const std::string sin_smil = Carpeta("sin_smil");
  Escribir(sin_smil + "/ncc.html", "<meta name=\"dc:title\" content=\"Otro\"/>");
  const std::string biblioteca = Carpeta("biblioteca");

  auto vol = [](const std::string& punto, platform::DriveType tipo) {
    platform::Volume v;
    v.mount.mount_point = punto;
    v.type = tipo;
    return v;
  };
  // Only the last volume should be offered: the first two hold incomplete books, the fixed one
  // fails the type check, and listo rejects the remote one.
  const std::vector<platform::Volume> volumenes = {
      vol(sin_titulo, platform::kDriveCdRom), vol(sin_smil, platform::kDriveCdRom),
      vol(cd, platform::kDriveFixed),         vol(cd, platform::kDriveRemote),
      vol(cd, platform::kDriveCdRom)};
  // The network volume does not answer: skipped; the CD is then offered.
  DeteccionCd deteccion(biblioteca);
  const auto listo = [](const platform::Volume& v) { return v.type != platform::kDriveRemote; };
  const std::optional<CdDaisy> oferta = deteccion.Buscar(volumenes, listo);
  ASSERT_TRUE(oferta.has_value());
  EXPECT_EQ(oferta->punto_montaje, cd);
  EXPECT_EQ(DeteccionCd::Pregunta(*oferta),
            oferta->titulo + " (en " + cd + "):\r\n¿Copiar el CD DAISY en la Biblioteca de ORBALINE?");
  EXPECT_EQ(platform::DirectoryOf(oferta->carpeta), biblioteca + "/");
  // Declined or accepted, not offered again; another run never offers a
  // title already in the library.
  EXPECT_FALSE(deteccion.Buscar(volumenes, {}).has_value());
  Carpeta("biblioteca/" + platform::FileNameOf(oferta->carpeta));
  // A fresh detector still finds nothing once the title's folder exists in the library.
  EXPECT_FALSE(DeteccionCd(biblioteca).Buscar(volumenes, {}).has_value());
}

}  // namespace
}  // namespace app
