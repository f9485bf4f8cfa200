// Finding an outside program the way a shell would: the first executable
// file of that name in the folders of a PATH value.
#pragma once

#include <string>

namespace platform {

// The search path of this process ($PATH, or "/usr/bin:/bin" when unset).
std::string ProcessSearchPath();

// The full path of the first executable regular file `name` in the folders of
// `search_path` (colon-separated; an empty entry is the current folder, as in
// a shell); "" when there is none. A name holding "/" is not searched: it is
// answered as it is when it names an executable file.
std::string FindProgramInPath(const std::string& name, const std::string& search_path);

// Whether `path` is a regular file this process may execute.
bool IsExecutableFile(const std::string& path);

}  // namespace platform
