/*
 * Tests the set-up command: how the library line is replaced or added, how a file or folder value
 * becomes the library path, and the whole command on real files, including bad arguments and a
 * settings file that does not yet exist.
 */
#include "converter/setup_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "converter/error.h"
#include "converter/test_folder.h"

namespace converter {
namespace {

TEST(SetupCommandTest, RewritesOnlyTheFirstLibraryLine) {
  struct Case {
    std::string before, after;
  };
  // Each case pairs the settings text before the change with the text expected after it.
  const std::vector<Case> cases = {
      {"", "VOXDLL=/v/libvox.so\n"},
      {"L=IT\r\nV=1", "L=IT\r\nV=1\r\nVOXDLL=/v/libvox.so\r\n"},
      {"; c\r\nvoxdll=/old.so\r\nVB=0\r\nVOXDLL=/second.so\r\n",
       "; c\r\nvoxdll=/v/libvox.so\r\nVB=0\r\nVOXDLL=/second.so\r\n"},
      {" VOXDLL=/old.so\n", " VOXDLL=/old.so\nVOXDLL=/v/libvox.so\n"},
      {std::string("x\xFF\0y\n", 5), std::string("x\xFF\0y\nVOXDLL=/v/libvox.so\n", 25)},
  };
  for (const Case& c : cases) EXPECT_EQ(WithSpeechLibraryLine(c.before, "/v/libvox.so"), c.after);
}

TEST(SetupCommandTest, TargetIsAFileOrAFolderHoldingTheLibrary) {
  TestFolder folder;
  std::string library = folder.Write("Voci/libvox.so", "x");
  std::string other = folder.Write("Voci/altra.so", "x");
  EXPECT_EQ(ResolveSetupTarget(folder / "Voci"), library);
  EXPECT_EQ(ResolveSetupTarget(other), other);
  EXPECT_EQ(ResolveSetupTarget("Voci"), "Voci/libvox.so");  // kept as given
  const std::vector<std::pair<std::string, std::string>> bad = {
      {folder / "Voci/", folder / "Voci/\" (codice 21)"},  // a trailing "/" is taken as it is
      {folder / "Nessuna", folder / "Nessuna/libvox.so\" (codice 2)"},
      {folder / "Voci/x.so", folder / "Voci/x.so/libvox.so\" (codice 2)"},
  };
  for (const auto& [value, message] : bad) {
    try {
      ResolveSetupTarget(value);
      ADD_FAILURE() << value;
    } catch (const ConverterError& e) {
      EXPECT_EQ(e.what(), "Impossibile trovare il file \"" + message);
    }
  }
}

TEST(SetupCommandTest, WholeCommand) {
  TestFolder folder;
  std::string library = folder.Write("lib/libvox.so", "x");
  std::string ini = folder.Write("home/vorandel.ini", "; mine\nL=FR\n");
  ConverterSettings settings;
  std::ostringstream out;
  // The switch is given in lower case; the value after it is a folder holding the library.
  RunSetupCommand({"/voxsetup=" + (folder / "lib")}, ini, settings, out);
  EXPECT_EQ(folder.Read("home/vorandel.ini"), "; mine\nL=FR\nVOXDLL=" + library + "\n");
  // The banner is printed because default verbosity is above 0.
  EXPECT_TRUE(out.str().ends_with("\r\n\r\nAggiornato il file VORANDEL.INI\r\n"));
  EXPECT_TRUE(out.str().starts_with("Vorandel 1.03f\r\n"));

  struct Bad {
    std::vector<std::string> args;
    std::string message;
  };
  for (const Bad& bad : std::vector<Bad>{
           {{"/VOXSETUP="}, "Parametro non valido /VOXSETUP="},
           {{"/VOXSETUP=" + library, "extra"}, "Parametro non valido extra"},
       }) {
    try {
      RunSetupCommand(bad.args, ini, settings, out);
      ADD_FAILURE();
    } catch (const ConverterError& e) {
      EXPECT_EQ(e.what(), bad.message);
    }
  }
  // A settings file that is missing is created.
  RunSetupCommand({"/VOXSETUP=" + library}, folder / "home/new.ini", settings, out);
  EXPECT_EQ(folder.Read("home/new.ini"), "VOXDLL=" + library + "\n");
}

}  // namespace
}  // namespace converter
