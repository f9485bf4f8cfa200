// Renaming and removing single files, answering the system's error code
// (0 on success) instead of raising.
#pragma once

#include <string>

namespace platform {

// Renames `from` over `to`, replacing a file of that name in one step.
int RenameReplacing(const std::string& from, const std::string& to);

// Renames `from` to `to` only when no entry named `to` exists (EEXIST
// otherwise); the check and the rename are one step.
int RenameNew(const std::string& from, const std::string& to);

// Removes a file; a file already gone is no error.
int RemoveFileIfPresent(const std::string& path);

}  // namespace platform
