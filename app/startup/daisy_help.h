// The help text of the instant DAISY reading field: a heading, then one line
// per group of key commands (the commands of a line separated by tabs), the
// lines separated by blank lines; "\n" between lines, none after the last.
#pragma once

#include <string>

namespace app {

const std::string& DaisyHelpText();

}  // namespace app
