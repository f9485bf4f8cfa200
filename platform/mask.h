// File-name masks with the Windows wildcard rules, matched without regard to
// letter case (Linux names are case-sensitive, the masks of this system are not).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// "*" matches any run of characters; "?" matches one character, or none at the
// end of the name or of the extension ("???.mp3" matches "01.mp3"). "*.*"
// matches every name, with or without a dot.
bool MatchesMask(std::string_view name, std::string_view mask);

// Names of the entries of `folder` (not "." nor "..") that match `mask`,
// sorted by name. Files only unless `include_folders`.
std::vector<std::string> ListMatching(const std::string& folder, std::string_view mask,
                                      bool include_folders = false);

// The entry of `folder` whose name equals `name` without regard to case: the
// exact name when it exists, else the first such entry, else "".
std::string FindCaseInsensitive(const std::string& folder, std::string_view name);

}  // namespace platform
