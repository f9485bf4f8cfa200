/*
 * Tests how the command line splits into leading switches and options and the inputs after them,
 * and the errors it raises.
 */
#include "converter/command_line.h"

#include <gtest/gtest.h>

#include "converter/error.h"

namespace converter {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, SwitchesAndOptionsThenInputs) {
  ConverterSettings settings;
  settings.layout_option_given = true;  // from the settings file: cleared first
  // The first argument that is not a switch or option ends the options: "a" does, so "/b" and "@c"
  // are kept as inputs untouched.
  Args inputs = ApplyCommandLine({"/test", "/L=FR", "/BR=32", "a", "/b", "@c"}, settings);
  EXPECT_EQ(inputs, (Args{"a", "/b", "@c"}));
  EXPECT_TRUE(settings.test_mode);
  EXPECT_FALSE(settings.resume);
  EXPECT_FALSE(settings.layout_option_given);
  EXPECT_EQ(settings.language, 0x30000);
  EXPECT_EQ(settings.bit_rate, 32);

  // Resume switches match in any case and take no inputs, and a later /G option sets the layout
  // mark again.
  for (const char* resume : {"/R", "/r", "/RIPRENDI", "/Riprendi"}) {
    ConverterSettings s;
    EXPECT_TRUE(ApplyCommandLine({resume, "/G=10"}, s).empty());
    EXPECT_TRUE(s.resume);
    EXPECT_TRUE(s.layout_option_given);
  }
}

// An option has its "=" before any second "/", while a path has a "/" first. So "/D=/libri/audio"
// is an option and "/libri/a=b.txt" an input, and everything after the first input is an input,
// "/L=IT" too.
TEST(CommandLineTest, AbsolutePathsAreInputsNotOptions) {
  const std::vector<std::pair<Args, Args>> cases = {
      {{"/D=/libri/audio", "/libri/cap1.txt"}, {"/libri/cap1.txt"}},
      {{"/TEST", "/libri/a=b.txt", "/L=IT"}, {"/libri/a=b.txt", "/L=IT"}},
      {{"/NF=x", "/proc/self/status"}, {"/proc/self/status"}},  // an existing file
  };
  for (const auto& [args, inputs] : cases) {
    ConverterSettings settings;
    EXPECT_EQ(ApplyCommandLine(args, settings), inputs);
  }
}

// An unknown name like "/nessun_file_qui", with no further slash and no such file, is read as an
// option and refused.
TEST(CommandLineTest, Refusals) {
  const std::vector<std::pair<Args, std::string>> cases = {
      {{"/L=EN", "a"}, "Parametro non valido /L=EN"},
      {{"/TESTS", "a"}, "Parametro non valido /TESTS"},
      {{"/RIPRENDERE"}, "Parametro non valido /RIPRENDERE"},
      {{"/nessun_file_qui", "a"}, "Parametro non valido /nessun_file_qui"},
      {{"/VB=1", "/X"}, "Parametro non valido /X"},
      {{"/TEST", "/VB=0"}, "Nessun file di testo specificato nella riga comandi"},
      {{}, "Nessun file di testo specificato nella riga comandi"},
      {{"/R", "a.txt"}, "Il file di ripristino non esiste"},
  };
  for (const auto& [args, message] : cases) {
    ConverterSettings settings;
    try {
      ApplyCommandLine(args, settings);
      ADD_FAILURE() << message;
    } catch (const ConverterError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
}

}  // namespace
}  // namespace converter
