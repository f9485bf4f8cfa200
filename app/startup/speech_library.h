// Which speech library the converter uses and which languages it offers.
// The library is looked for in the standard library folders and below them,
// never over the whole file system; a copy installed there wins over the one
// shipped in the program folder.
#pragma once

#include <string>
#include <vector>

namespace app {

// The first existing file of: `remembered` (found by an earlier start-up of
// this run), `stored` (the settings' `VOX`), a "libvox.so" below
// `library_folders` other than `own_copy`, `own_copy`; "" when none exists.
std::string LocateSpeechLibrary(const std::string& remembered, const std::string& stored,
                                const std::vector<std::string>& library_folders,
                                const std::string& own_copy);

// The language codes of the engine modules ("*.syn") beside the library, in
// file name order (without regard to case), as one list with a blank at both
// ends (" UK US SP "); modules of other languages are left out.
std::string LanguageList(const std::string& vox_path);

}  // namespace app
