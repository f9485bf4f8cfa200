#include "app/places/buscador.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/places/places_test_folder.h"
#include "audio/cue_service.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

class BuscadorTest : public testing::Test {
 protected:
  void SetUp() override { setenv("ORBALINE_ALSA_DEVICE", "null", 1); }

  CarpetasEncontradas Buscar(const std::string& nombre, const std::vector<std::string>& montajes = {}) {
    return BuscarCarpetas(SearchServices{cues_, 5, waiter_}, dir_.Path("vol"), nombre, montajes);
  }

  PlacesFolder dir_;
  audio::CueService cues_{audio::CueSettings{}};
  JoiningWaiter waiter_;
};

// Matches by name without regard to case, files and folders alike; one line
// per folder holding matches, a folder passed over when one directly inside
// it is listed already.
TEST_F(BuscadorTest, OneLinePerFolderInSearchOrder) {
  dir_.Write("vol/Libros/cap1.txt", "x");
  dir_.Write("vol/Libros/cap2.txt", "x");
  dir_.Write("vol/Libros/viejos/cap1.TXT", "x");
  dir_.Write("vol/otros/mis libros/CAP1.txt", "x");
  dir_.Write("vol/otros/.ocultos/cap1.txt", "x");  // hidden folders are searched too
  const std::string vol = dir_.Path("vol");

  const CarpetasEncontradas found = Buscar("cap1.txt");
  EXPECT_THAT(found.rutas, ElementsAre(vol + "/Libros", vol + "/Libros/viejos", vol + "/otros/.ocultos",
                                       vol + "/otros/mis libros"));
  ASSERT_EQ(found.lineas.size(), found.rutas.size());
  for (size_t i = 0; i < found.rutas.size(); ++i) EXPECT_EQ(found.lineas[i], AcortarRuta(found.rutas[i]));
  EXPECT_NE(found.lineas.back().find("/.../"), std::string::npos);

  // Folders match too: each gives the folder holding it.
  EXPECT_THAT(Buscar("*libros").rutas, ElementsAre(vol, vol + "/otros"));
  EXPECT_THAT(Buscar("cap?.txt").rutas.front(), vol + "/Libros");
  EXPECT_THAT(Buscar("nada").rutas, IsEmpty());
}

// The walk ends at a link back to a parent and at another volume's mount
// point.
TEST_F(BuscadorTest, LinkLoopsAndOtherVolumesAreNotWalked) {
  dir_.Write("vol/libros/cap1.txt", "x");
  fs::create_directory_symlink("..", dir_.Path("vol/libros/bucle"));
  dir_.Write("vol/stick/cap1.txt", "x");
  const std::string vol = dir_.Path("vol");
  EXPECT_THAT(Buscar("cap1.txt", {vol + "/stick"}).rutas, ElementsAre(vol + "/libros"));
}

}  // namespace
}  // namespace app
