/*
 * Tests the settings file reader: comment and empty-line skipping, a leading byte-order mark,
 * mixed line ends, line numbers in errors, and the messages for a missing or unreadable file.
 */
#include "converter/settings_file.h"

#include <gtest/gtest.h>

#include "converter/error.h"
#include "converter/test_folder.h"

namespace converter {
namespace {

// Applies the text to fresh default settings and returns the error message, or an empty string
// when every line applies.
std::string ErrorOf(std::string_view text) {
  ConverterSettings settings;
  try {
    ApplySettingsText(text, settings);
  } catch (const ConverterError& e) {
    return e.what();
  }
  return "";
}

TEST(SettingsFileTest, AppliesOptionLinesSkipsCommentsAndEmptyLines) {
  ConverterSettings settings;
  // Covers a byte-order mark, comment lines, an empty line, blanks around "=", both line ends, and
  // a last line with no line end.
  ApplySettingsText(
      "\xEF\xBB\xBF; converter settings\r\nLINGUA=UK\r\n\r\n;VOCE=99 ignored whatever follows\r\n"
      "  VOCE = 1  \r\nBR=32\nFRAMMENTI=32",
      settings);
  ConverterSettings expected;
  expected.language = 0x10001;
  expected.voice = 1;
  expected.bit_rate = 32;
  // FRAMMENTI=32 is expected to give 32 × 1024 = 32768 bytes, and it also marks a layout option as
  // given.
  expected.fragment_size = 32768;
  expected.layout_option_given = true;
  EXPECT_TRUE(settings == expected);
}

TEST(SettingsFileTest, BadLinesAreReportedWithTheirNumber) {
  // Each text is paired with the line number its error must name.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"=IT", "1"},
      {"; note\n\nLINGUA\n", "3"},
      {"L=IT\r\n \r\n", "2"},  // a line of blanks is not empty
      {"L=IT\nV=9\nV=10\n", "2"},
      {std::string("L=IT\n\0\x01\x02\xFF junk\n", 15), "2"},
      {"L=IT\nNF=caf\xE9\n", "2"},  // Latin-1, not UTF-8
      {"L=IT\n\xEF\xBB\xBFV=1\n", "2"},  // a byte-order mark only counts at the start
  };
  for (const auto& [text, line] : cases) {
    EXPECT_EQ(ErrorOf(text), "Errore nel file di configurazione, riga " + line) << text;
  }
}

TEST(SettingsFileTest, MissingOrUnreadableFile) {
  TestFolder folder;
  ConverterSettings settings;
  try {
    // A missing file gives code 2; the same path created as a folder gives code 21.
    ReadSettingsFile(folder / "vorandel.ini", settings);
    ADD_FAILURE();
  } catch (const ConverterError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Impossibile trovare il file \"" + (folder / "vorandel.ini") + "\" (codice 2)");
  }
  std::filesystem::create_directory(folder / "vorandel.ini");
  try {
    ReadSettingsFile(folder / "vorandel.ini", settings);
    ADD_FAILURE();
  } catch (const ConverterError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Impossibile leggere il file \"" + (folder / "vorandel.ini") + "\" (codice 21)");
  }
}

}  // namespace
}  // namespace converter
