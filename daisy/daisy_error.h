// The failure of a DAISY reading: it carries the whole message the user
// hears, in the program's own words (UTF-8). Callers in the window turn it
// into their own error box; nothing in daisy/ shows anything.
#pragma once

#include <stdexcept>
#include <string>

namespace daisy {

class DaisyError : public std::runtime_error {
 public:
  explicit DaisyError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace daisy
