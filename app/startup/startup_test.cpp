/*
 * Tests Startup's start and shutdown steps against a scratch test folder laid out as a program
 * folder, a home and a library folder, with a StartupEnvironment pointing into it. Each test lays
 * out files, calls FormCreate with command-line arguments and a refresh flag, then checks the
 * returned CreationPlan and what is on disk. The shutdown test then calls FormDestroy and checks
 * that the settings are written and the work folders emptied. SetUp runs before every test, and
 * TearDown clears the two environment variables that the Daisy CD test sets. The Daisy help text
 * is checked separately, byte for byte.
 */
#include "app/startup/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/startup/daisy_help.h"
#include "app/core/test_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The shared Daisy book that the CD test mounts as the origin; that test is skipped when its
// ncc.html is absent.
const std::string kCorpusBook = std::string(ORB_SHARED_DIR) + "/corpus/daisy/es-amis-bienvenida";

// A fresh program folder (the shipped settings file and speech library) and
// an empty home.
class StartupTest : public ::testing::Test {
 protected:
  // The three speech files are one byte each. Only their names matter: the first test expects the
  // two .syn files to yield the languages " SP IT ".
  void SetUp() override {
    fs::create_directories(dir_.File("prog"));
    fs::copy_file(std::string(ORB_SOURCE_DIR) + "/app/resources/orbaline.ini", dir_.File("prog/orbaline.ini"));
    for (const char* name : {"libvox.so", "esp.syn", "ita.syn"}) {
      dir_.Write(std::string("prog/accesori/Voz_Def/") + name, "x");
    }
    fs::create_directories(dir_.File("home"));
    fs::create_directories(dir_.File("lib"));
    env_.program_folder = dir_.File("prog/");
    env_.settings_path = dir_.File("prog/orbaline.ini");
    env_.history_path = dir_.File("home/.local/share/orbaline/orb_hst.txt");
    env_.home = dir_.File("home");
    env_.user_dirs_path = dir_.File("home/.config/user-dirs.dirs");
    env_.library_folders = {dir_.File("lib")};
    env_.search_path = dir_.File("bin");
    env_.office_program = "";
    // With no volumes, no drive is offered as origin or destination unless a test replaces this,
    // as the Daisy CD test does.
    env_.volumes = [] { return std::vector<platform::Volume>(); };
  }
  // Unset so that the fake mount table and sysfs of one test cannot reach a later test in the same
  // process.
  void TearDown() override {
    unsetenv("ORBALINE_MOUNTINFO");
    unsetenv("ORBALINE_SYSFS");
  }

  std::string Settings() const { return dir_.Read("prog/orbaline.ini"); }
  std::string Documents(const std::string& relative) const {
    return dir_.File("home/Documents/Mis libros para ORBALINE/" + relative);
  }
  // Every path below the test folder with its size, to see that nothing changed.
  std::string Tree() const {
    std::string listing;
    for (const auto& e : fs::recursive_directory_iterator(dir_.File(""))) {
      // Regular files get their byte size appended, and other entries only their path.
      listing += e.path().string() + (e.is_regular_file() ? " " + std::to_string(e.file_size()) : "") + "\n";
    }
    return listing;
  }

  TestFolder dir_;
  StartupEnvironment env_;
};

TEST_F(StartupTest, FreshCopyMakesTheFoldersAndStartsOnce) {
  // A leftover .lld file in the program folder; a fresh start is expected to delete it.
  dir_.Write("prog/orbaline.lld", "[Libro]=[10]\n");
  // A downloaded archive in Documents is reported by its bare name in plan.archives, not by its
  // full path.
  dir_.Write("home/Documents/bajado.zip", "PK");
  Startup startup(env_);
  // No arguments and a false flag: a plain program start, which here is the first one, so the
  // first-start values are written.
  const CreationPlan plan = startup.FormCreate({}, false);

  for (const std::string& folder : plan.folders.All()) EXPECT_TRUE(fs::is_directory(folder)) << folder;
  EXPECT_EQ(plan.folders.libros_audio, Documents("Libros en audio (Destino)"));
  for (const char* folder : {"prog/Temp", "prog/Temp/PrbRed", "prog/Temp/TMP3Temp"}) {
    EXPECT_TRUE(fs::is_directory(dir_.File(folder))) << folder;
  }
  EXPECT_FALSE(fs::exists(dir_.File("prog/orbaline.lld")));
  EXPECT_EQ(plan.archives, std::vector<std::string>{"bajado.zip"});
  EXPECT_TRUE(plan.messages.empty());
  EXPECT_EQ(plan.command.mode, StartMode::kNormal);

  // The first-start values, in memory and in the file.
  EXPECT_EQ(plan.ajustes.NNumNombreMP3, 4);
  // No library folder holds a speech library, so the program's own copy is chosen. Its folder's
  // two .syn files give the language list.
  EXPECT_EQ(plan.ajustes.Vox, dir_.File("prog/accesori/Voz_Def/libvox.so"));
  EXPECT_EQ(plan.languages, " SP IT ");
  // The first start leaves OrigenFijo empty in the file.
  EXPECT_NE(Settings().find("OrigenFijo=\n"), std::string::npos);
  EXPECT_NE(Settings().find("NNumNombreMP3=4"), std::string::npos);
  EXPECT_NE(Settings().find("VOX=" + plan.ajustes.Vox), std::string::npos);

  // "Actualizar" and the next program start: no first start, nothing new.
  const std::string tree = Tree();
  // The true flag is the "Actualizar" refresh. It keeps the stored values and offers the
  // downloaded archives.
  const CreationPlan again = startup.FormCreate({}, true);
  EXPECT_EQ(again.ajustes.NNumNombreMP3, 4);
  EXPECT_TRUE(again.offer_downloaded_archives);
  // A new Startup on the same environment reads the settings the first start wrote, so it is not a
  // first start again.
  const CreationPlan next = Startup(env_).FormCreate({}, false);
  EXPECT_EQ(next.ajustes.NNumNombreMP3, 4);
  EXPECT_EQ(next.ajustes.ElimArchOrigen, true);
  // An identical listing shows that neither the refresh nor the restart created, removed or
  // resized anything.
  EXPECT_EQ(Tree(), tree);
}

TEST_F(StartupTest, FirstStartTakesTheDaisyCdAndTheStick) {
  if (!fs::exists(kCorpusBook + "/ncc.html")) GTEST_SKIP() << "shared corpus absent: " << kCorpusBook;
  // A fake sysfs: block device 8:17 links to a partition of sdb, and sdb is marked removable, so
  // the vfat mount on 8:17 counts as a stick.
  fs::create_directories(dir_.File("stick"));
  fs::create_directories(dir_.File("sys/dev/block"));
  fs::create_directories(dir_.File("sys/block/sdb"));
  fs::create_symlink("../../devices/pci0000:00/usb1/1-1/host6/block/sdb/sdb1", dir_.File("sys/dev/block/8:17"));
  dir_.Write("sys/block/sdb/removable", "1\n");
  // The mount table holds root, /proc, the stick on 8:17, and the corpus book mounted read-only as
  // iso9660, which acts as the Daisy CD.
  const std::string table = "22 1 254:2 / / rw - ext4 /dev/nvme0n1p2 rw\n"
                            "23 22 0:21 / /proc rw - proc proc rw\n"
                            "30 22 8:17 / " + dir_.File("stick") + " rw - vfat /dev/sdb1 rw\n"
                            "31 22 11:0 / " + kCorpusBook + " ro - iso9660 /dev/sr0 ro\n";
  setenv("ORBALINE_MOUNTINFO", dir_.Write("mountinfo", table).c_str(), 1);
  setenv("ORBALINE_SYSFS", dir_.File("sys").c_str(), 1);
  // Taken after both setenv calls, so that the volume list reads the fake table and sysfs.
  env_.volumes = StartupEnvironment::FromProcess().volumes;

  const CreationPlan plan = Startup(env_).FormCreate({}, false);
  EXPECT_EQ(plan.origin, kCorpusBook);
  EXPECT_EQ(plan.destination, dir_.File("stick"));
}

TEST_F(StartupTest, InstalledLibraryWinsOverTheProgramsOwn) {
  // The stored VOX points under "borrada", which is never created.
  dir_.Write("prog/orbaline.ini", "[Detalles de copia]\nVOX=" + dir_.File("borrada/libvox.so") + "\n");
  // The library installed in a library folder is chosen over both the missing stored path and the
  // program's own copy. The stored path is then rewritten to it.
  const std::string installed = dir_.Write("lib/vox/libvox.so", "x");
  dir_.Write("lib/vox/enu.syn", "x");
  dir_.Write("lib/vox/eng.syn", "x");
  const CreationPlan plan = Startup(env_).FormCreate({}, false);
  EXPECT_EQ(plan.ajustes.Vox, installed);
  EXPECT_EQ(plan.languages, " UK US ");
  EXPECT_NE(Settings().find("VOX=" + installed), std::string::npos);
}

TEST_F(StartupTest, ModesUseTheReadersSettingsAndLeaveTheFirstStartForLater) {
  // A reader's own settings: a fixed origin marker and 6 instead of the first-start 4. A
  // command-line run must keep both in the file.
  dir_.Write("prog/orbaline.ini", "[Detalles de copia]\nOrigenFijo=_O_R_B\nNNumNombreMP3=6\n");
  Startup startup(env_);
  // "/Daisy" with two paths: the first becomes the origin and the second the destination.
  CreationPlan plan = startup.FormCreate({"/Daisy", "/media/cd", "/media/stick"}, false);
  EXPECT_EQ(plan.command.mode, StartMode::kDaisy);
  EXPECT_EQ(plan.origin, "/media/cd");
  EXPECT_EQ(plan.destination, "/media/stick");
  EXPECT_EQ(plan.ajustes.NNumNombreMP3, 6);
  EXPECT_NE(Settings().find("OrigenFijo=_O_R_B"), std::string::npos);

  // "/ansi" is accepted in lower case. With only one path given, the destination is the home
  // folder. The work folder TMP3Temp is made in this mode too.
  plan = startup.FormCreate({"/ansi", "/libros"}, false);
  EXPECT_EQ(plan.command.mode, StartMode::kAnsi);
  EXPECT_EQ(plan.destination, dir_.File("home"));
  EXPECT_TRUE(fs::is_directory(dir_.File("prog/Temp/TMP3Temp")));
}

TEST_F(StartupTest, UnreadableSettingsAndFoldersThatCannotBeMade) {
  // The settings path becomes a directory, so it cannot be read.
  fs::remove(dir_.File("prog/orbaline.ini"));
  fs::create_directories(dir_.File("prog/orbaline.ini"));
  // A file stands where the books folder should be, so the Documents folders cannot be made.
  dir_.Write("home/Documents/Mis libros para ORBALINE", "a file in the way");
  const CreationPlan plan = Startup(env_).FormCreate({}, false);
  // Exactly two messages, folders first. The values fall back to the defaults (8, not the
  // first-start 4), and the program's own Temp folders are still made.
  ASSERT_EQ(plan.messages.size(), 2u);
  EXPECT_EQ(plan.messages[0], kNoPudoCrearCarpetas);
  EXPECT_NE(plan.messages[1].find("no pudo leer su configuración"), std::string::npos);
  EXPECT_EQ(plan.ajustes.NNumNombreMP3, 8);
  EXPECT_TRUE(fs::is_directory(dir_.File("prog/orbaline.ini")));
  EXPECT_TRUE(fs::is_directory(dir_.File("prog/Temp/PrbRed")));
}

TEST_F(StartupTest, ShutdownPutsBackTheDownloadsFolderAndEmptiesTheWorkFolders) {
  // Both folders are given relative to $HOME, and the documents folder here is "Documentos", not
  // "Documents".
  const std::string dirs = "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\nXDG_DOWNLOAD_DIR=\"$HOME/Descargas\"\n";
  dir_.Write("home/.config/user-dirs.dirs", dirs);
  fs::create_directories(dir_.File("home/Descargas"));
  dir_.Write("prog/orbaline.ini", "[Detalles de copia]\nDescargasIEEnOrigen=0\n");
  Startup startup(env_);
  const CreationPlan plan = startup.FormCreate({}, false);
  // The books folder follows the documents folder read from user-dirs.dirs. With
  // DescargasIEEnOrigen=0, the downloads entry is pointed at the Daisy origin folder, and the
  // $HOME prefix is kept.
  EXPECT_EQ(plan.folders.libros_daisy, dir_.File("home/Documentos/Mis libros para ORBALINE/Libros Daisy (Origen)"));
  EXPECT_EQ(dir_.Read("home/.config/user-dirs.dirs"),
            "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n"
            "XDG_DOWNLOAD_DIR=\"$HOME/Documentos/Mis libros para ORBALINE/Libros Daisy (Origen)\"\n");
  startup.FormCreate({}, true);

  // Files in Temp (one of them hidden), in TMP3Temp and in PrbRed. Shutdown is expected to empty
  // the first two and leave PrbRed alone.
  dir_.Write("prog/Temp/a.txt", "x");
  dir_.Write("prog/Temp/.oculto", "x");
  dir_.Write("prog/Temp/TMP3Temp/001.mp3", "x");
  dir_.Write("prog/Temp/PrbRed/prueba.mp3", "x");
  // Shutdown restores user-dirs.dirs exactly. The second and third fields are expected to land as
  // UltLibDaisy=2 and IniciarEnDaisyInstantaneo=1.
  EXPECT_TRUE(startup.FormDestroy({3, 2, true}));
  EXPECT_EQ(dir_.Read("home/.config/user-dirs.dirs"), dirs);
  EXPECT_FALSE(fs::exists(dir_.File("prog/Temp/a.txt")));
  EXPECT_FALSE(fs::exists(dir_.File("prog/Temp/.oculto")));
  EXPECT_FALSE(fs::exists(dir_.File("prog/Temp/TMP3Temp/001.mp3")));
  EXPECT_TRUE(fs::exists(dir_.File("prog/Temp/PrbRed/prueba.mp3")));
  EXPECT_NE(Settings().find("UltLibDaisy=2"), std::string::npos);
  EXPECT_NE(Settings().find("IniciarEnDaisyInstantaneo=1"), std::string::npos);

  // Here the passed 5 does not replace UltLibDaisy, which stays 2, while the flag is written as 0.
  EXPECT_TRUE(startup.FormDestroy({0, 5, false}));
  EXPECT_NE(Settings().find("UltLibDaisy=2"), std::string::npos);
  EXPECT_NE(Settings().find("IniciarEnDaisyInstantaneo=0"), std::string::npos);
}

TEST(DaisyHelpTest, TextByteForByte) {
  // Keys on one line are separated by tabs, and lines by a blank line. The text has no trailing
  // newline.
  EXPECT_EQ(DaisyHelpText(),
            "Biblioteca DAISY para ORBALINE:\n\n"
            "Siguiente libro, l.\tAnterior, Shift + l.\n\n"
            "Siguiente cabecera, c.\tAnterior, Shift + c.\n\n"
            "Siguiente párrafo, p.\tAnterior, Shift + p.\n\n"
            "Siguiente página, g.\tAnterior, Shift + g.\tIr a página, i.\n\n"
            "Siguiente nivel 1 - 6, números 1 - 6.\tAnterior, Shift + números 1 - 6.\n\n"
            "Siguiente marca, m.\tAnterior, Shift + m.\tIr a marca, Shift + i.\n\n"
            "Insertar marca, Control + m.\tEliminar, CTRL + Shift + m.\tTodas, Suprimir.\n\n"
            "Reproducir / Pausa, Espacio (o Control + p).\n\n"
            "Detener, Escape (o Control + d o CTRL + s).\n\n"
            "Principio del libro, Control + Inicio.\n\n"
            "Subir volumen (MP3), F9.\tBajar, Shift + F9.\n\n"
            "Eliminar libro actual, Control + Shift + l.\n\n"
            "Crear libro, Control + c.");
}

}  // namespace
}  // namespace app
