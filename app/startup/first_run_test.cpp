/*
 * Checks three things: first-start values in memory match what is written and read back, the
 * library user comes from the history or is left alone, and the right volumes are chosen as origin
 * and destination.
 */
#include "app/startup/first_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/test_folder.h"
#include "platform/ini_file.h"

namespace app {
namespace {

TEST(FirstRunTest, ValuesInMemoryAreTheValuesWritten) {
  TestFolder dir;
  // A settings file that still carries the first-start marker and has a non-default NNumNombreMP3.
  const std::string ini_path = dir.Write("orbaline.ini", "[Detalles de copia]\nOrigenFijo=_O_R_B\nNNumNombreMP3=7\n");
  Ajustes before;
  {
    const platform::IniFile ini(ini_path);
    before = LoadSettings(ini, dir.Path());
  }
  ASSERT_TRUE(IsFirstRun(before));
  // Non-default values that FirstRunValues must overwrite.
  before.ElimArchOrigen = false;
  before.CalidadVocesSonavel = 128;
  before.DescargasIEEnOrigen = 0;

  Ajustes a = before;
  // With a user given, UsuarioBDONCE is set in the record and appended to the writes.
  const std::vector<SettingWrite> writes = FirstRunValues(a, "/p/accesori/Voz_Def/libvox.so", "51726384b");
  ASSERT_EQ(std::string(writes.front().key), "OrigenFijo");
  ASSERT_TRUE(WriteSettings(ini_path, writes));
  const platform::IniFile ini(ini_path);
  // Reloading the written file gives b, which is compared field by field with the in-memory a.
  const Ajustes b = LoadSettings(ini, dir.Path());

  EXPECT_FALSE(IsFirstRun(a));
  EXPECT_EQ(a.NNumNombreMP3, 4);
  EXPECT_EQ(a.Fragmentos, 20480);
  EXPECT_EQ(a.CalidadReduccion, 1);
  EXPECT_TRUE(a.ElimArchOrigen);
  EXPECT_TRUE(a.SubcarpetaEnDestino);
// Streams the field's name, so a failing comparison says which field differs.
#define SAME(field) EXPECT_EQ(a.field, b.field) << #field
  SAME(OrigenFijo); SAME(Vox); SAME(MostrarOrigen); SAME(MostrarDestino); SAME(ModoBuscarOrigen);
  SAME(NNumNombreMP3); SAME(CalidadReduccion); SAME(ReducirMP3); SAME(Fragmentos);
  SAME(CalidadVocesSonavel); SAME(MoverComprimidos); SAME(OrigenDesdeOrigen); SAME(DestinoDesdeDestino);
  SAME(AbrirEstiloAntiguo); SAME(DescargasIEEnOrigen); SAME(NombresCortosOrDest);
  SAME(SubcarpetaEnDestino); SAME(TextoEnNombreMP3); SAME(ConfirmarEliminacionAlCopiar);
  SAME(ElimArchOrigen); SAME(UsuarioBDONCE);
#undef SAME
  EXPECT_EQ(b.UsuarioBDONCE, "51726384b");
}

TEST(FirstRunTest, LibraryUserComesFromTheHistoryWhenThere) {
  TestFolder dir;
  // The key is spelled usuariobdonce here, so the lookup is expected to ignore case.
  const std::string history = dir.Write("orb_hst.txt", "[Histórico DAISY leídos]\nEl Quijote=1\nusuariobdonce=51726384b\n");
  EXPECT_EQ(HistoryUser(history), "51726384b");
  EXPECT_EQ(HistoryUser(dir.Write("vacio.txt", "[Histórico DAISY leídos]\nUsuarioBDOnce=\n")), std::nullopt);
  // A file that does not exist also gives no user.
  EXPECT_EQ(HistoryUser(dir.File("nada.txt")), std::nullopt);

  Ajustes a;
  a.UsuarioBDONCE = "guardado";
  // Without a user, the record's value stays and no UsuarioBDONCE write is made.
  const std::vector<SettingWrite> writes = FirstRunValues(a, "/v", std::nullopt);
  EXPECT_EQ(a.UsuarioBDONCE, "guardado");
  for (const SettingWrite& w : writes) EXPECT_NE(std::string(w.key), "UsuarioBDONCE");
}

TEST(FirstRunTest, FirstBookVolumeAndFirstRemovableVolume) {
  TestFolder dir;
  dir.Write("fijo/notas.txt", "x");
  dir.Write("cd1/nada.txt", "x");
  dir.Write("cd2/Libro.SMIL", "x");
  dir.Write("cd3/NCC.HTML", "x");
  dir.Write("stick1/ncc.html", "x");
  std::filesystem::create_directories(dir.File("stick2"));
  auto volume = [&](const std::string& name, platform::DriveType type) {
    platform::Volume v;
    v.mount.mount_point = dir.File(name);
    v.type = type;
    return v;
  };
  // Mount-table order matters here. cd2 (Libro.SMIL) is the first volume with a book file, so cd3
  // and the unlisted stick1 are ignored. ausente is the first removable volume even though its
  // folder was never created.
  const std::vector<platform::Volume> volumes = {
      volume("fijo", platform::kDriveFixed),        volume("cd1", platform::kDriveCdRom),
      volume("ausente", platform::kDriveRemovable), volume("cd2", platform::kDriveCdRom),
      volume("cd3", platform::kDriveCdRom),         volume("stick2", platform::kDriveRemovable)};
  FoundDrives found = FindBookDrives(volumes);
  EXPECT_EQ(found.origin, dir.File("cd2"));
  EXPECT_EQ(found.destination, dir.File("ausente"));

  // A fixed volume without book files gives neither an origin nor a destination.
  found = FindBookDrives({volume("fijo", platform::kDriveFixed)});
  EXPECT_EQ(found.origin, "");
  EXPECT_EQ(found.destination, "");
}

}  // namespace
}  // namespace app
