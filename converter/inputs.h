// Turning the inputs of the command line into the full paths of text files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace converter {

// The absolute path of an existing file named `name` (against the current
// directory). When it does not exist and its file name has no ".", the
// default extension is tried, first as written, then in any letter case.
// Throws "Impossibile trovare il file "<name>"" naming the argument as given.
std::string ResolveFile(const std::string& name, std::string_view default_extension);

// Each input resolved in order: "@list" names a list file (default ".LST")
// whose lines each name a text file; anything else names a text file
// (default ".TXT"). Empty list lines are skipped. A list file that cannot
// be read throws "Impossibile leggere il file "<path>"".
std::vector<std::string> ResolveInputs(const std::vector<std::string>& inputs);

}  // namespace converter
