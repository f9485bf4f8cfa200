/*
 * Tests the dialog's rules without any widgets. It covers the list lines, the lines ChoicesFor
 * shows for record values, and what StoreChoices and ConfigWrites produce, down to the file that
 * WriteSettings leaves.
 */
#include "app/settings/config_form.h"

#include <gtest/gtest.h>

#include "app/core/test_folder.h"

namespace app {
namespace {

TEST(ConfigFormTest, ListsAndTheLinesShownForTheRecord) {
  std::vector<std::string> sizes = ConfigLists::Fragmentos();
  ASSERT_EQ(sizes.size(), 121u);
  EXPECT_EQ(sizes.front(), "8 KBytes");
  EXPECT_EQ(sizes.back(), "128 KBytes");

  struct Case {
    int kbps;
    int line;
  } rates[] = {{32, 0}, {48, 1}, {64, 2}, {96, 3}, {128, 4}, {100, 0}};
  for (const Case& c : rates) {
    Ajustes a;
    a.CalidadVocesSonavel = c.kbps;
    EXPECT_EQ(ChoicesFor(a).calidad, c.line) << c.kbps;
  }

  Ajustes a;
  a.Fragmentos = 128 * 1024;
  a.NNumNombreMP3 = 3;
  a.MoverComprimidos = 2;
  a.ElimArchOrigen = true;
  ConfigChoices c = ChoicesFor(a);
  // 128 KBytes is the last of the 121 lines, at index 120.
  EXPECT_EQ(c.fragmentos, 120);
  EXPECT_EQ(c.digitos, 0);
  EXPECT_EQ(c.mover_comprimidos, 1);
  EXPECT_FALSE(c.conservar_en_origen);
  EXPECT_TRUE(c.conservar_en_destino);
  EXPECT_EQ(ChoicesFor(Ajustes()).fragmentos, 12);  // 20 KBytes
}

// Aceptar on a fresh installation: the record takes the controls and the
// file gets the 19 keys in the order written, each in its section.
TEST(ConfigFormTest, AceptarStoresAndWritesTheNineteenKeysInOrder) {
  Ajustes a;
  ConfigChoices c = ChoicesFor(a);
  c.fragmentos = 0;
  c.calidad = 4;
  c.digitos = 1;
  c.mostrar_destino = 2;
  c.mover_comprimidos = 1;
  c.menu_principal = true;
  c.conservar_en_origen = false;
  c.conservar_en_destino = false;
  StoreChoices(c, a);
  EXPECT_EQ(a.Fragmentos, 8 * 1024);
  EXPECT_EQ(a.CalidadVocesSonavel, 128);
  EXPECT_EQ(a.NNumNombreMP3, 4);
  EXPECT_TRUE(a.ElimArchOrigen);
  EXPECT_TRUE(a.ConfirmarEliminacionAlCopiar);

  std::vector<SettingWrite> writes = ConfigWrites(a);
  ASSERT_EQ(writes.size(), 19u);
  EXPECT_STREQ(writes.front().key, "MostrarOrigen");
  EXPECT_STREQ(writes[6].key, "Fragmentos");
  EXPECT_STREQ(writes.back().key, "ElimArchOrigen");

  TestFolder folder;
  ASSERT_TRUE(WriteSettings(folder.File("orbaline.ini"), writes));
  // The file groups keys under their sections, in the order each section is first used, and keeps
  // the write order within each section. A blank line separates the sections.
  EXPECT_EQ(folder.Read("orbaline.ini"),
            "[Varios]\n"
            "MostrarOrigen=1\nMostrarDestino=2\nMoverComprimidos=2\nMenuPrincipal=1\n"
            "AbrirEstiloAntiguo=0\nNombresCortosOrDest=0\nElimArchOrigen=1\n"
            "\n[Detalles de copia]\n"
            "ModoBuscarOrigen=0\nNNumNombreMP3=4\nCalidadReduccion=0\nReducirMP3=0\n"
            "Fragmentos=8\nCalidadVocesSonavel=5\nOrigenDesdeOrigen=0\nDestinoDesdeDestino=0\n"
            "DescargasIEEnOrigen=2\nSubcarpetaEnDestino=0\nTextoEnNombreMP3=0\n"
            "ConfirmarEliminacionAlCopiar=1\n");
}

}  // namespace
}  // namespace app
