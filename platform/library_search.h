// The standard library folders, where a shared library installed for every
// program lies (the part the "Program Files" folder plays for a program
// looking for another one's files), and the search of those folders.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The folders of ORBALINE_LIBRARY_PATH (colon-separated, empty entries
// skipped) when it is set; else /usr/local/lib, /usr/lib and /opt.
std::vector<std::string> LibraryFolders();

// Every file named `name` (without regard to letter case) in `folders` and
// all the folders below them: folder by folder, each walked in name order.
std::vector<std::string> FindFilesBelow(const std::vector<std::string>& folders,
                                        const std::string& name);

}  // namespace platform
