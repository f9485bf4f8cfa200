// The two command-line modes of ORBALINE, which convert without asking
// anything and then end the program:
//   "/ANSI" folder            (the switch in any letter case): that folder to
//                             ANSI text, written to the home folder;
//   "/Daisy" origin destination: the DAISY book in origin to MP3 in destination.
// Anything else (including "/Daisy" with only one further argument) is a
// normal start. Running a mode is the window's work; this only reads it.
#pragma once

#include <string>
#include <vector>

namespace app {

enum class StartMode { kNormal, kAnsi, kDaisy };

struct CommandLine {
  StartMode mode = StartMode::kNormal;
  std::string origin;       // the folder or book
  std::string destination;  // "/Daisy" only; "/ANSI" takes the home folder
};

// `arguments` without the program's own name; further arguments are ignored.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace app
