// The option grammar, one for the settings file and the command line:
// "key=value", an optional leading "/", key and value trimmed of blanks.
// Keys and the words among values are compared without regard to case;
// values that name files keep their letter case.
#pragma once

#include <string>
#include <string_view>

#include "converter/settings.h"

namespace converter {

// Applies one option to `settings`. Answers false, leaving `settings`
// unchanged, when the option is invalid: no "=" or an empty key, an
// unknown key, a value outside its set or range, a number that does not
// parse, or text that is not valid UTF-8.
bool ApplyOption(std::string_view option, ConverterSettings& settings);

}  // namespace converter
