/*
 * Checks the order in which the speech library is chosen, and the language list built from the
 * modules beside it.
 */
#include "app/startup/speech_library.h"

#include <gtest/gtest.h>

#include "app/core/test_folder.h"

namespace app {
namespace {

TEST(SpeechLibraryTest, RememberedThenStoredThenInstalledThenOwn) {
  TestFolder dir;
  const std::string own = dir.Write("prog/accesori/Voz_Def/libvox.so", "own");
  const std::string installed = dir.Write("lib/vox/x86/libvox.so", "installed");
  const std::string stored = dir.Write("otra/libvox.so", "stored");
  const std::string missing = dir.File("nada/libvox.so");
  // The program folder below a library folder: its own copy is no installed one.
  const std::vector<std::string> own_only = {dir.File("prog")};
  const std::vector<std::string> both = {dir.File("prog"), dir.File("lib")};

  struct Case {
    std::string remembered, stored;
    std::vector<std::string> folders;
    std::string own, expected;
  };
  // Row by row: an existing remembered path wins; a missing one falls back to stored; a missing
  // stored falls back to the installed copy; the own copy found under prog is skipped unless
  // nothing else is found; and with no folders and no own copy the answer is "".
  const Case cases[] = {
      {stored, own, both, own, stored},
      {missing, stored, both, own, stored},
      {"", missing, both, own, installed},
      {"", missing, own_only, own, own},
      {"", missing, {}, missing, ""},
      {"", "", both, missing, own},  // without its own copy, any found is taken
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocateSpeechLibrary(c.remembered, c.stored, c.folders, c.own), c.expected)
        << c.remembered << " | " << c.stored;
  }
}

TEST(SpeechLibraryTest, LanguagesInFileNameOrder) {
  TestFolder dir;
  // deu, esp.syn.bak and README contribute no code, and ENU.syn shows that letter case is ignored.
  for (const char* name : {"ita.syn", "ENU.syn", "eng.syn", "deu.syn", "fra.syn", "esp.syn", "ptb.syn",
                           "esp.syn.bak", "README"}) {
    dir.Write(std::string("vox/") + name, "x");
  }
  EXPECT_EQ(LanguageList(dir.File("vox/libvox.so")), " UK US SP FR IT PB ");
  // A folder with no modules and an empty path both give the single blank.
  EXPECT_EQ(LanguageList(dir.File("nada/libvox.so")), " ");
  EXPECT_EQ(LanguageList(""), " ");
}

}  // namespace
}  // namespace app
