// The entry of every handler of the program's windows: runs the action and,
// when it fails, shows the failure's text in an error box titled "ORBALINE"
// and ends the action there. Knows nothing of widgets: the boxes go through
// the one dialog interface.
#pragma once

#include <functional>

#include "app/core/dialogs.h"

namespace app {

// Runs `action`. An OrbalineError shows its message as it is. Any other
// exception (a failing library, memory exhausted) would otherwise end the
// whole program from inside the event loop; it is shown as "Error: " and
// its text instead. Returns true when the action ran to its end.
bool RunHandler(Dialogs& dialogs, const std::function<void()>& action);

}  // namespace app
