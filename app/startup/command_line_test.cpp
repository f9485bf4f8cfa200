/*
 * Runs a table of argument lists through ParseCommandLine and checks the mode, origin and
 * destination for each. The table covers the empty line, extra arguments, a missing operand,
 * letter case for each switch, and a bare path.
 */
#include "app/startup/command_line.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CommandLineTest, ModesAndNormalStarts) {
  struct Case {
    std::vector<std::string> arguments;
    StartMode mode;
    std::string origin, destination;
  };
  // The table shows that "/ansi" is accepted but "/DAISY" is not, because only the ANSI switch is
  // compared without regard to case. It also shows that "sobra" is ignored.
  const Case cases[] = {
      {{}, StartMode::kNormal, "", ""},
      {{"/ANSI", "/libros"}, StartMode::kAnsi, "/libros", ""},
      {{"/ansi", "/libros", "sobra"}, StartMode::kAnsi, "/libros", ""},
      {{"/ANSI"}, StartMode::kNormal, "", ""},
      {{"/Daisy", "/cd", "/stick"}, StartMode::kDaisy, "/cd", "/stick"},
      {{"/Daisy", "/cd"}, StartMode::kNormal, "", ""},
      {{"/DAISY", "/cd", "/stick"}, StartMode::kNormal, "", ""},
      {{"/libros"}, StartMode::kNormal, "", ""},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.mode, c.mode) << testing::PrintToString(c.arguments);
    EXPECT_EQ(line.origin, c.origin);
    EXPECT_EQ(line.destination, c.destination);
  }
}

}  // namespace
}  // namespace app
