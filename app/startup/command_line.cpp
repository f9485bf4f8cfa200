/*
 * Reads the start mode from the arguments that follow the program name. "/ANSI" is tested first
 * and without regard to case, and it needs one more argument. "/Daisy" must match exactly and
 * needs two more arguments. Any other input keeps the normal start with empty paths.
 */
#include "app/startup/command_line.h"

#include <algorithm>
#include <cctype>

namespace app {
namespace {

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  // The size check must come first, because std::equal with three iterators reads as many
  // characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  if (arguments.size() >= 2 && EqualsIgnoringCase(arguments[0], "/ANSI")) {
    line.mode = StartMode::kAnsi;
    line.origin = arguments[1];
  } else if (arguments.size() >= 3 && arguments[0] == "/Daisy") {
    line.mode = StartMode::kDaisy;
    line.origin = arguments[1];
    line.destination = arguments[2];
  }
  return line;
}

}  // namespace app
