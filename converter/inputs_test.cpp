/*
 * Runs ResolveInputs in a TestFolder whose files are made with Write, and compares either the
 * resolved paths or, through ErrorOf, the message of the ConverterError thrown.
 */
#include "converter/inputs.h"

#include <gtest/gtest.h>

#include "converter/error.h"
#include "converter/test_folder.h"

namespace converter {
namespace {

// Empty when nothing is thrown.
std::string ErrorOf(const std::vector<std::string>& inputs) {
  try {
    ResolveInputs(inputs);
  } catch (const ConverterError& e) {
    return e.what();
  }
  return "";
}

TEST(InputsTest, DefaultExtensionsListFilesAndOrder) {
  TestFolder f;
  std::string cap1 = f.Write("testi/cap1.txt", "a");
  std::string cap2 = f.Write("testi/CAP2.TXT", "b");
  std::string nota = f.Write("testi/nota", "c");
  std::string dotted = f.Write("v.1/libro.txt", "d");
  f.Write("testi/elenco.lst", "testi/cap2\r\n\r\n" + nota + "\r\n");
  f.Write("altro.Lst", "testi/cap1.txt\n");
  // Shows, in order: "cap2" found as "CAP2.TXT" in another case, the empty list line skipped, the
  // list lines kept in order, "altro.Lst" found for ".LST", and the dot in "v.1" not taken as an
  // extension.
  EXPECT_EQ(ResolveInputs({"testi/cap1", "@testi/elenco", "./testi/../testi/nota", "@altro",
                           f / "v.1/libro"}),
            (std::vector<std::string>{cap1, cap2, nota, nota, cap1, dotted}));
}

TEST(InputsTest, MissingFilesNameTheArgumentAsGiven) {
  TestFolder f;
  f.Write("a.txt.bak", "x");
  f.Write("elenco.lst", "manca\n");
  std::filesystem::create_directory(f / "cartella");
  std::filesystem::create_directory(f / "dir.lst");
  // Errors name the argument as given, without "@", or the list line that failed. A directory is
  // reported with a code of its own, apart from the missing-file one.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"manca", "\"manca\" (codice 2)"},
      {"a.txt", "\"a.txt\" (codice 2)"},  // has an extension: no default tried
      {"a", "\"a\" (codice 2)"},
      {"cartella", "\"cartella\" (codice 21)"},
      {"@elenco", "\"manca\" (codice 2)"},
      {"@nessuno", "\"nessuno\" (codice 2)"},
      {"@dir.lst", "\"dir.lst\" (codice 21)"},
  };
  for (const auto& [input, message] : cases) {
    EXPECT_EQ(ErrorOf({input}), "Impossibile trovare il file " + message) << input;
  }
}

}  // namespace
}  // namespace converter
