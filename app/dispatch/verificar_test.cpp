/*
 * Tests the pre-conversion checks and the dispatch helpers inside one temporary test folder: every
 * failure message, working folders made or reported, the destination put back, origin tidying by
 * selected line, archive origins, folder helpers, free space, origin deletion and history keys.
 * The fixture points origen, destino and the working folders there, and Check turns a thrown
 * OrbalineError into its message so each case compares strings.
 */
#include "app/dispatch/verificar.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/core/orbaline_error.h"
#include "app/dispatch/disco_libre.h"
#include "app/dispatch/folder_cleanup.h"
#include "app/dispatch/history.h"
#include "app/files/test_folder.h"
#include "app/settings/settings_paths.h"
#include "platform/ini_file.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class VerificarTest : public ::testing::Test {
 protected:
  // carpetas_ reads dir_, which is declared first and so built first; reordering the fields would
  // read an unbuilt folder.
  VerificarTest() : carpetas_(CarpetasDeTrabajoEn(dir_ / "prog")) {
    fs::create_directories(dir_ / "origen");
    fs::create_directories(dir_ / "destino");
    ventana_.origen = dir_ / "origen";
    ventana_.destino = dir_ / "destino";
    ventana_.destino_anterior = dir_ / "antes";
  }

  // The message of the failure, or "" when the check passes.
  std::string Check(bool subcarpeta = false) {
    try {
      VerificarOrigenDestino(ventana_, carpetas_, subcarpeta);
      return "";
    } catch (const OrbalineError& e) {
      return e.what();
    }
  }

  TestFolder dir_;
  CarpetasDeTrabajo carpetas_;
  Ventana ventana_;
};

TEST_F(VerificarTest, EachMessage) {
  // These two folders differ only in case; the case expecting them to pass holds only on a
  // case-sensitive volume.
  fs::create_directories(dir_ / "Libros");
  fs::create_directories(dir_ / "libros");
  const std::string d = dir_.Path();
  // Cases run in order on one fixture. "ñu/libros" shows the whole UTF-8 ñ in the message. A
  // doubled "/" or a trailing slash is caught by collapsing, and the "../" spelling by comparing
  // device and inode.
  const struct {
    std::string origen, destino, message;
  } cases[] = {
      {"", d + "/destino", "Error: no ha especificado origen de copia"},
      {d + "/origen", "", "Error: no ha especificado destino de copia"},
      {"1libros", d + "/destino", "Error: [1:] no es una unidad de Origen válida"},
      {"ñu/libros", d + "/destino", "Error: [ñ:] no es una unidad de Origen válida"},
      {d + "/origen", "libros", "Error: [l:] no es unidad Destino válida"},
      {d + "/nada", d + "/destino", "Error: no encuentro la carpeta Origen (" + d + "/nada)"},
      {d + "/origen", d + "/origen/", "Error: no es posible utilizar la misma carpeta para Origen y Destino."},
      {d + "//origen/", d + "/origen", "Error: no es posible utilizar la misma carpeta para Origen y Destino."},
      {d + "/origen", d + "/destino/../origen", "Error: no es posible utilizar la misma carpeta para Origen y Destino."},
      {d + "/Libros", d + "/libros", ""},  // a case-sensitive volume: two folders
      {d + "/origen", d + "/nuevo/sub", ""},
      {d + "/origen", d + "/destino/a.mp3/sub",
       "Error: no he podido crear carpeta Destino (" + d + "/destino/a.mp3/sub)"},
  };
  // A plain file named a.mp3 makes its "sub" folder impossible, giving the create-folder message.
  dir_.Write("destino/a.mp3", "x");
  for (const auto& c : cases) {
    ventana_.origen = c.origen;
    ventana_.destino = c.destino;
    EXPECT_EQ(Check(), c.message) << c.origen << " | " << c.destino;
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "nuevo/sub"));

  // With subcarpeta set, the same-folder comparison is skipped, so one folder for both passes.
  ventana_.origen = d + "/origen";
  ventana_.destino = d + "/origen/";
  EXPECT_EQ(Check(true), "");  // `SubcarpetaEnDestino` allows it
}

TEST_F(VerificarTest, WorkingFoldersMadeOrReported) {
  // A plain file where the Temp folder goes is deleted and the folder made, with PrbRed and
  // TMP3Temp under it.
  dir_.Write("prog/Temp", "a file in the way");
  EXPECT_EQ(Check(), "");
  EXPECT_TRUE(fs::is_directory(carpetas_.voz));
  EXPECT_TRUE(fs::is_directory(carpetas_.prueba_reduccion));

  const struct {
    std::string CarpetasDeTrabajo::*folder;
    const char* message;
  } cases[] = {
      {&CarpetasDeTrabajo::temp, "Error: no he podido crear directorio temporal para ORBALINE"},
      {&CarpetasDeTrabajo::prueba_reduccion, "Error: no he podido crear directorio para \"Prueba reducción MP3\""},
      {&CarpetasDeTrabajo::voz, "Error: no he podido crear directorio temporal para conversión texto a voz"},
  };
  // bloque is a plain file, so no folder can be made below it.
  dir_.Write("bloque", "a file");
  for (const auto& c : cases) {
    // One folder is broken at a time and the set restored, so the folders checked before it pass
    // and its own message comes out.
    const CarpetasDeTrabajo good = carpetas_;
    carpetas_.*c.folder = dir_ / "bloque/sub/";
    EXPECT_EQ(Check(), c.message);
    carpetas_ = good;
  }
}

TEST_F(VerificarTest, DestinationTakingNoFileIsPutBackAndReported) {
  // /proc is a folder that takes no new file, so the probe fails and the field goes back to the
  // previous destination.
  ventana_.destino = "/proc";
  EXPECT_EQ(Check(), "Error: no es posible escribir en Destino (/proc)");
  EXPECT_EQ(ventana_.destino, dir_ / "antes");
  EXPECT_FALSE(dir_.Has("destino/~$~$~$~$.~$~"));
}

TEST_F(VerificarTest, OriginTidiedOnlyWithALineSelected) {
  dir_.Write("origen/capitulo", "Había una vez un libro.\r\n");
  dir_.Write("origen/notas.doc", "Texto plano con otra extensión.\r\n");
  dir_.Write("origen/notas.txt", "ya existe");
  dir_.Write("origen/.oculto", "texto oculto\r\n");
  dir_.Write("origen/Salida.@", "resto de una conversión");
  // This file must not read as plain text, or it would be renamed sonido.txt.
  dir_.Write("origen/sonido.mp3", std::string("ID3\x03\0\0\0\0\0\0\xff\xfb", 12) + std::string(500, '\0'));

  // With no line selected, names stay, yet "*.@" work files are still deleted.
  ventana_.linea = -1;
  ASSERT_EQ(Check(), "");
  EXPECT_TRUE(dir_.Has("origen/capitulo"));
  EXPECT_FALSE(dir_.Has("origen/Salida.@"));  // work files go either way

  ventana_.linea = 0;  // the DAISY line: a book's SMIL file read as plain text keeps its name
  dir_.Write("origen/s1.smil", "<smil xmlns=\"http://www.w3.org/2001/SMIL20/\">\r\n<body></body></smil>\r\n");
  ASSERT_EQ(Check(), "");
  EXPECT_TRUE(dir_.Has("origen/capitulo"));
  EXPECT_TRUE(dir_.Has("origen/s1.smil"));

  // A selected line above 0 renames: capitulo gains ".txt", notas.doc stays because notas.txt
  // exists and RenameNew never overwrites, and the hidden .oculto is skipped.
  ventana_.linea = 2;
  ASSERT_EQ(Check(), "");
  EXPECT_TRUE(dir_.Has("origen/capitulo.txt"));
  EXPECT_EQ(dir_.Read("origen/notas.txt"), "ya existe");  // never renamed over
  EXPECT_TRUE(dir_.Has("origen/notas.doc"));
  EXPECT_TRUE(dir_.Has("origen/.oculto"));
  EXPECT_TRUE(dir_.Has("origen/sonido.mp3"));
}

TEST_F(VerificarTest, ArchiveAsOriginGivesItsFolder) {
  // TipoDeArchivo must type this content as "bin"; otherwise the zip path would fail as a missing
  // origin folder.
  const std::string zip = dir_.Write("origen/libro.zip", std::string("PK\x03\x04\0\0\0\0", 8) + std::string(300, '\0'));
  ventana_.origen = zip;
  const OrigenVerificado v = VerificarOrigenDestino(ventana_, carpetas_, false);
  EXPECT_EQ(v.archivo, zip);
  EXPECT_EQ(v.origen, dir_ / "origen/");
}

TEST_F(VerificarTest, FolderHelpers) {
  // Membership needs a path strictly below a working folder: the folder itself and a "../" climb
  // out are rejected.
  EXPECT_TRUE(EnCarpetasDeTrabajo(carpetas_, carpetas_.voz + "001.mp3"));
  EXPECT_TRUE(EnCarpetasDeTrabajo(carpetas_, carpetas_.temp + "sub/a01.mp3"));
  EXPECT_FALSE(EnCarpetasDeTrabajo(carpetas_, dir_ / "origen/a01.mp3"));
  EXPECT_FALSE(EnCarpetasDeTrabajo(carpetas_, carpetas_.temp + "../origen/a01.mp3"));
  EXPECT_FALSE(EnCarpetasDeTrabajo(carpetas_, carpetas_.temp));

  // Only top-level files go, hidden ones too; then vacia and vacia/honda are pruned, while sub,
  // still holding c.txt, stays.
  dir_.Write("vaciar/a.txt", "a");
  dir_.Write("vaciar/.b", "b");
  dir_.Write("vaciar/sub/c.txt", "c");
  fs::create_directories(dir_ / "vaciar/vacia/honda");
  EXPECT_TRUE(EliminarArchivos(dir_ / "vaciar"));
  EliminarSubcarpetasVacias(dir_ / "vaciar");
  EXPECT_FALSE(dir_.Has("vaciar/a.txt"));
  EXPECT_FALSE(dir_.Has("vaciar/.b"));
  EXPECT_TRUE(dir_.Has("vaciar/sub/c.txt"));
  EXPECT_FALSE(dir_.Has("vaciar/vacia"));

  EXPECT_GT(DiscoLibreEnDestino(dir_.Path()), 0u);
  // An empty path, a drive-letter path and a missing one all fail with the same message.
  for (const char* bad : {"", "c:", "/no/existe/aqui"}) {
    try {
      DiscoLibreEnDestino(bad);
      ADD_FAILURE() << bad;
    } catch (const OrbalineError& e) {
      EXPECT_STREQ(e.what(), "Unidad destino no válida");
    }
  }
}

TEST_F(VerificarTest, OriginDeletedOnlyWhereAllowed) {
  const std::string d = dir_.Path();
  const struct {
    bool elim;
    std::string origen;
    bool deleted;
  } cases[] = {
      {false, d + "/o1", false},
      {true, d + "/textos", false},     // the default text-book origin
      {true, d + "/demos/o2", false},
      {true, "/proc/sys", false},       // no removable or fixed volume
      {true, d + "/o3", true},
  };
  for (const auto& c : cases) {
    // Only origins in the test folder get a file; /proc/sys is judged by the answer alone.
    const bool ours = c.origen.rfind(d, 0) == 0;
    if (ours) dir_.Write(c.origen.substr(d.size() + 1) + "/a.mp3", "x");
    // The default origin carries a trailing slash and the case none; the added slash and
    // collapsing make d/textos match.
    EXPECT_EQ(EliminarArchivosEnOrigen({c.elim, c.origen, d + "/textos/"}), c.deleted) << c.origen;
    if (ours) {
      EXPECT_EQ(fs::exists(c.origen + "/a.mp3"), !c.deleted) << c.origen;
    }
  }
}

TEST_F(VerificarTest, HistoryKeysReadBackAsWritten) {
  // The "=" and the CR and LF each become one blank, giving three blanks in all.
  EXPECT_EQ(ClaveDeHistorial("Don Quijote = I\r\nParte"), "Don Quijote   I  Parte");
  const std::string path = dir_ / "data/orb_hst.txt";
  ASSERT_EQ(EscribirHistorial(path, "Libro=uno\nDos", "ORBALINE - Libro"), 0);
  platform::IniFile ini(path);
  EXPECT_EQ(ini.ReadString(kHistoricoDaisyLeidos, "Libro uno Dos", ""), "ORBALINE - Libro");
}

}  // namespace
}  // namespace app
