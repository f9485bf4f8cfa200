/*
 * Tests UserDirs on a sample file that mixes valid, escaped, malformed and repeated keys. The
 * tests check what Folder reads, that an edit changes exactly one line and can be undone byte for
 * byte, and the round trip through a real file and the path lookup.
 */
#include "platform/user_dirs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/atomic_file.h"

namespace platform {
namespace {

// Each line exercises one parsing rule, and the first test lists the folder expected for each key.
constexpr char kFile[] =
    "# This file is written by xdg-user-dirs-update\n"
    "XDG_DESKTOP_DIR=\"$HOME/Escritorio\"\n"
    "XDG_DOWNLOAD_DIR=\"$HOME/Descargas\"\n"
    "XDG_DOCUMENTS_DIR=\"/datos/Mis \\\"papeles\\\"\"\n"
    "basura sin igual\n"
    "XDG_BOOKS_DIR=$HOME/Musica\n"
    "XDG_VIDEOS_DIR=\"Videos\"\n"
    "XDG_PICTURES_DIR=\"$HOME\"  # comentario\n"
    "XDG_MUSIC_DIR=\"$HOME/a\" b\n"
    "XDG_PUBLICSHARE_DIR=\"$HOME/sin cerrar\n"
    "XDG_DESKTOP_DIR=\"$HOME/Mesa/\"\n"
    "XDG_TEMPLATES_DIR=\"\\$HOME/a\"\n";

TEST(UserDirsTest, ReadsEachKeysLastLine) {
  // The trailing '/' of this home is stripped, so "$HOME/Mesa/" reads as /home/ana/Mesa.
  const UserDirs dirs(kFile, "/home/ana/");
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"XDG_DESKTOP_DIR", "/home/ana/Mesa"},           // the last line counts
      {"XDG_DOWNLOAD_DIR", "/home/ana/Descargas"},
      {"XDG_DOCUMENTS_DIR", "/datos/Mis \"papeles\""},  // escapes inside quotes
      {"XDG_PICTURES_DIR", "/home/ana"},               // $HOME alone, then a comment
      {"XDG_MUSIC_DIR", std::nullopt},                 // a second word
      {"XDG_VIDEOS_DIR", std::nullopt},                // relative
      {"XDG_TEMPLATES_DIR", std::nullopt},             // "\$HOME" is no home folder
      {"XDG_PUBLICSHARE_DIR", std::nullopt},           // quote never closed
      {"XDG_BOOKS_DIR", std::nullopt},                 // not quoted
      {"XDG_DOC", std::nullopt},                       // a prefix of a key is no key
      {"XDG_NONE_DIR", std::nullopt},                  // no line
  };
  for (const auto& [key, folder] : cases) EXPECT_EQ(dirs.Folder(key), folder) << key;
}

TEST(UserDirsTest, RewritesOneLineAndKeepsTheOthers) {
  UserDirs dirs(kFile, "/home/ana");
  const std::optional<std::string> saved = dirs.Line("XDG_DOWNLOAD_DIR");
  // Both $ and the quote must be escaped on write, and the line keeps its place among the others.
  dirs.SetFolder("XDG_DOWNLOAD_DIR", "/home/ana/Mis libros/$uno\"");
  std::string expected = kFile;
  expected.replace(expected.find("XDG_DOWNLOAD_DIR=\"$HOME/Descargas\""),
                   std::string("XDG_DOWNLOAD_DIR=\"$HOME/Descargas\"").size(),
                   "XDG_DOWNLOAD_DIR=\"$HOME/Mis libros/\\$uno\\\"\"");
  EXPECT_EQ(dirs.Bytes(), expected);
  // Reading the written bytes back yields the folder exactly as it was set.
  EXPECT_EQ(UserDirs(dirs.Bytes(), "/home/ana").Folder("XDG_DOWNLOAD_DIR"), "/home/ana/Mis libros/$uno\"");

  dirs.RestoreLine("XDG_DOWNLOAD_DIR", saved);
  // The saved Line undoes the edit down to the original bytes.
  EXPECT_EQ(dirs.Bytes(), kFile);

  // Folders that would not read back as one line are refused.
  for (const std::string& bad : {std::string("/home/ana/a\nXDG_X_DIR=\"/x\""), std::string("/a\rb"),
                                std::string("/a\0b", 4), std::string("relativo"), std::string()}) {
    // A newline or CR would start a second line, here smuggling in XDG_X_DIR, and a NUL would cut
    // it short. Relative and empty paths are not folders.
    EXPECT_FALSE(dirs.SetFolder("XDG_DOWNLOAD_DIR", bad));
  }
  // Refused calls leave the content untouched.
  EXPECT_EQ(dirs.Bytes(), kFile);
}

TEST(UserDirsTest, AddsAMissingKeyAndTakesItAwayAgain) {
  const std::string crlf_without_end = "# a\r\nXDG_MUSIC_DIR=\"/m\"\r\nXDG_DOWNLOAD_DIR=\"/x\"";
  UserDirs dirs(crlf_without_end, "/home/ana");
  dirs.SetFolder("XDG_DOWNLOAD_DIR", "/srv/libros");
  // Replacing a line keeps its CR LF ending and the missing final newline.
  EXPECT_EQ(dirs.Bytes(), "# a\r\nXDG_MUSIC_DIR=\"/m\"\r\nXDG_DOWNLOAD_DIR=\"/srv/libros\"");

  UserDirs empty("", "/home/ana");
  EXPECT_EQ(empty.Line("XDG_DOWNLOAD_DIR"), std::nullopt);
  empty.SetFolder("XDG_DOWNLOAD_DIR", "/home/ana");
  // Content with no lines counts as having a final newline, so the appended line ends in '\n'.
  EXPECT_EQ(empty.Bytes(), "XDG_DOWNLOAD_DIR=\"$HOME\"\n");
  empty.RestoreLine("XDG_DOWNLOAD_DIR", std::nullopt);
  // Removing the only line leaves nothing, not a lone newline.
  EXPECT_EQ(empty.Bytes(), "");
}

TEST(UserDirsTest, FileRoundTripCreatesItsFolder) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("user_dirs_test_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  const std::string path = (dir / "config/user-dirs.dirs").string();
  // Starting from non-empty content shows that a failed load still replaces it with empty content.
  UserDirs dirs("x", "/");
  EXPECT_EQ(LoadUserDirs(path, "/home/ana", dirs), ENOENT);
  EXPECT_EQ(dirs.Bytes(), "");
  dirs.SetFolder("XDG_DOWNLOAD_DIR", "/home/ana/D");
  // Saving creates the missing config folder first.
  ASSERT_EQ(SaveUserDirs(path, dirs), 0);
  UserDirs again("", "/");
  EXPECT_EQ(LoadUserDirs(path, "/home/ana", again), 0);
  EXPECT_EQ(again.Folder("XDG_DOWNLOAD_DIR"), "/home/ana/D");
  std::filesystem::remove_all(dir);
}

TEST(UserDirsTest, PathFollowsXdgConfigHome) {
  // HOME is saved here and set back at the end.
  const std::string home = getenv("HOME") ? getenv("HOME") : "";
  setenv("HOME", "/home/ana", 1);
  setenv("XDG_CONFIG_HOME", "/etc/ana", 1);
  EXPECT_EQ(UserDirsPath(), "/etc/ana/user-dirs.dirs");
  setenv("XDG_CONFIG_HOME", "relativo", 1);
  EXPECT_EQ(UserDirsPath(), "/home/ana/.config/user-dirs.dirs");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace platform
