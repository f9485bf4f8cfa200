// The process environment, read in one place.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The value of an environment variable; nothing when it is not set (an empty
// value is a value).
std::optional<std::string> EnvironmentValue(const char* name);

// The user's home folder without a trailing "/": $HOME, else the password
// database's entry, else "/".
std::string HomeFolder();

}  // namespace platform
