/*
 * Checks the program folder's case-insensitive layout, the converter presence test, the reader's
 * folders, and how outside and office programs are resolved, all inside a temporary folder.
 */
#include "app/startup/program_layout.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/startup/outside_programs.h"
#include "app/core/test_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string Executable(const TestFolder& dir, const std::string& name) {
  std::string path = dir.Write(name, "#!/bin/sh\n");
  // owner_all replaces the mode so the script is executable by its owner, which is what
  // IsExecutableFile checks.
  fs::permissions(path, fs::perms::owner_all);
  return path;
}

TEST(ProgramLayoutTest, NamesFoundWithoutRegardToCase) {
  TestFolder dir;
  // Spellings that differ from the layout's. Voz_Def and TMP3Temp are not created, so they keep
  // the layout's spelling under the parents that were found.
  fs::create_directories(dir.File("ACCESORI/otrosexe/VORANDEL"));
  fs::create_directories(dir.File("temp"));
  const ProgramLayout layout = ProgramLayout::For(dir.Path());
  EXPECT_EQ(layout.otros_exe, dir.File("ACCESORI/otrosexe"));
  EXPECT_EQ(layout.vorandel, dir.File("ACCESORI/otrosexe/VORANDEL/vorandel"));
  EXPECT_EQ(layout.own_vox, dir.File("ACCESORI/Voz_Def/libvox.so"));
  EXPECT_EQ(layout.tmp3_temp, dir.File("temp/TMP3Temp"));
  EXPECT_EQ(layout.group_file, dir.File("orbaline.lld"));
  EXPECT_EQ(ProgramLayout::For(dir.File("")).folder, dir.Path());

  EXPECT_FALSE(layout.ConverterPresent());
  Executable(dir, "ACCESORI/otrosexe/VORANDEL/vorandel");
  // An executable converter alone is not enough; the encoder library must also be present.
  EXPECT_FALSE(layout.ConverterPresent());
  dir.Write("ACCESORI/otrosexe/VORANDEL/liblame_enc.so", "x");
  EXPECT_TRUE(layout.ConverterPresent());
}

TEST(ProgramLayoutTest, ReadersFoldersUnderTheDocumentsFolder) {
  const UserFolders folders = UserFolders::For("/home/ana/Documentos");
  EXPECT_EQ(folders.All(), (std::vector<std::string>{
                               "/home/ana/Documentos/Mis libros para ORBALINE/Libros Daisy (Origen)",
                               "/home/ana/Documentos/Mis libros para ORBALINE/Libros en texto (Origen)",
                               "/home/ana/Documentos/Mis libros para ORBALINE/Libros en audio (Destino)",
                               "/home/ana/Documentos/Mis libros para ORBALINE/Leer en formato DAISY"}));
}

TEST(OutsideProgramsTest, ProgramFolderCopyWinsOverTheSearchPath) {
  TestFolder dir;
  const std::string path_lame = Executable(dir, "bin/lame");
  const std::string path_unar = Executable(dir, "bin/unar");
  // Found under accesori/OtrosExe through a case-insensitive match of Descomp/UNAR, and preferred
  // over bin/unar.
  const std::string own_unar = Executable(dir, "prog/accesori/OtrosExe/Descomp/UNAR");
  dir.Write("prog/accesori/OtrosExe/lame/lame", "not executable");
  // Read-only, so the own lame is not executable and bin/lame is taken instead.
  fs::permissions(dir.File("prog/accesori/OtrosExe/lame/lame"), fs::perms::owner_read);
  const ProgramLayout layout = ProgramLayout::For(dir.File("prog/"));
  const std::string search = dir.File("bin");

  EXPECT_EQ(ResolveOutsideProgram(OutsideProgram::kUnar, layout, search), own_unar);
  EXPECT_EQ(ResolveOutsideProgram(OutsideProgram::kLame, layout, search), path_lame);
  // unzip is in neither place, so the empty path marks it as unavailable.
  EXPECT_EQ(ResolveOutsideProgram(OutsideProgram::kUnzip, layout, search), "");

  const std::string soffice = Executable(dir, "bin/soffice");
  EXPECT_EQ(ResolveOfficeProgram(std::nullopt, search), soffice);
  // An empty override means no office program and skips the search. A non-empty override is
  // searched like any name, so an absolute path comes back as is and an unknown name gives "".
  EXPECT_EQ(ResolveOfficeProgram(std::string(), search), "");
  EXPECT_EQ(ResolveOfficeProgram(path_unar, search), path_unar);
  EXPECT_EQ(ResolveOfficeProgram(std::string("nada"), search), "");
}

}  // namespace
}  // namespace app
