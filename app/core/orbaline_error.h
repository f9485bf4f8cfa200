// The one failure of the program's handlers: it carries the whole message
// the user hears (mostly starting "Error: "). A handler's entry catches it,
// shows the text in an error box titled "ORBALINE" and ends the action.
#pragma once

#include <stdexcept>
#include <string>

namespace app {

class OrbalineError : public std::runtime_error {
 public:
  explicit OrbalineError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace app
