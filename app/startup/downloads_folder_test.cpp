/*
 * Exercises DownloadsRedirect on real files in a TestFolder: a folder that does not exist, a
 * second redirection that keeps the reader's line, a restore that needs the saved folder, a file
 * that starts out missing, and a folder sitting where the file should be. Each test reads the file
 * back byte for byte to show what was written.
 */
#include "app/startup/downloads_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/test_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The comment line and the music line are there to show that only the download line changes.
constexpr char kDirs[] =
    "# propio\n"
    "XDG_DOWNLOAD_DIR=\"$HOME/Descargas\"\n"
    "XDG_MUSIC_DIR=\"$HOME/Música\"\n";

TEST(DownloadsRedirectTest, PointsAtTheFolderAndPutsTheReadersLineBack) {
  TestFolder dir;
  const std::string home = dir.File("home");
  fs::create_directories(dir.File("home/Descargas"));
  fs::create_directories(dir.File("home/Libros"));
  fs::create_directories(dir.File("stick"));
  const std::string file = dir.Write("config/user-dirs.dirs", kDirs);

  DownloadsRedirect downloads(file, home);
  // A target that does not exist fails before the file is loaded, so the file keeps its bytes.
  EXPECT_FALSE(downloads.Redirect(dir.File("home/no existe")));
  EXPECT_EQ(dir.Read("config/user-dirs.dirs"), kDirs);

  ASSERT_TRUE(downloads.Redirect(dir.File("home/Libros")));
  EXPECT_EQ(dir.Read("config/user-dirs.dirs"),
            "# propio\nXDG_DOWNLOAD_DIR=\"$HOME/Libros\"\nXDG_MUSIC_DIR=\"$HOME/Música\"\n");
  // A second start-up pass redirects again; the reader's line stays the saved one.
  ASSERT_TRUE(downloads.Redirect(dir.File("stick")));
  // The second target lies outside home, and the file is expected to name it by its full path.
  EXPECT_NE(dir.Read("config/user-dirs.dirs").find("XDG_DOWNLOAD_DIR=\"" + dir.File("stick") + "\""),
            std::string::npos);

  EXPECT_TRUE(downloads.Restore());
  // Restore brings back the "$HOME/Descargas" line saved on the first pass, not "Libros".
  EXPECT_EQ(dir.Read("config/user-dirs.dirs"), kDirs);
  EXPECT_FALSE(downloads.Restore());
}

TEST(DownloadsRedirectTest, NotRestoredWhenTheSavedFolderIsGone) {
  TestFolder dir;
  const std::string home = dir.File("home");
  fs::create_directories(dir.File("home/Descargas"));
  fs::create_directories(dir.File("home/Libros"));
  const std::string file = dir.Write("config/user-dirs.dirs", kDirs);
  DownloadsRedirect downloads(file, home);
  ASSERT_TRUE(downloads.Redirect(dir.File("home/Libros")));
  const std::string redirected = dir.Read("config/user-dirs.dirs");
  // Removing the saved folder makes Restore refuse, so the redirected line stays.
  fs::remove(dir.File("home/Descargas"));
  EXPECT_FALSE(downloads.Restore());
  EXPECT_EQ(dir.Read("config/user-dirs.dirs"), redirected);
}

TEST(DownloadsRedirectTest, MissingFileGetsTheLineAndLosesItAgain) {
  TestFolder dir;
  const std::string home = dir.File("home");
  // Without a file, the saved folder is home/Downloads, so it must exist for Restore to succeed.
  fs::create_directories(dir.File("home/Downloads"));
  fs::create_directories(dir.File("home/Libros"));
  const std::string file = dir.File("config/user-dirs.dirs");
  DownloadsRedirect downloads(file, home);
  ASSERT_TRUE(downloads.Redirect(dir.File("home/Libros")));
  EXPECT_EQ(dir.Read("config/user-dirs.dirs"), "XDG_DOWNLOAD_DIR=\"$HOME/Libros\"\n");
  EXPECT_TRUE(downloads.Restore());
  // The saved line was empty, so Restore removes the download line and leaves an empty file.
  EXPECT_EQ(dir.Read("config/user-dirs.dirs"), "");
}

TEST(DownloadsRedirectTest, UnreadableFileIsLeftAlone) {
  TestFolder dir;
  fs::create_directories(dir.File("home/Libros"));
  // Loading a folder fails with an error other than ENOENT, so Redirect stops before any save and
  // changed() stays false.
  fs::create_directories(dir.File("config/user-dirs.dirs"));  // a folder where the file should be
  DownloadsRedirect downloads(dir.File("config/user-dirs.dirs"), dir.File("home"));
  EXPECT_FALSE(downloads.Redirect(dir.File("home/Libros")));
  EXPECT_TRUE(fs::is_directory(dir.File("config/user-dirs.dirs")));
  EXPECT_FALSE(downloads.changed());
}

}  // namespace
}  // namespace app
