// The two command-line modes run to their end without a window: "/ANSI"
// hands the folder to the text conversion, "/Daisy" presses the conversion
// button on line 0 and then runs the copy timer's ticks itself until the
// copy has ended, so the program quits when the conversion does, not when
// the button's handler returns.
//
// Every failure goes to the dialog interface and, as one line, to `errors`.
#pragma once

#include <functional>
#include <ostream>

#include "app/core/dialogs.h"
#include "app/dispatch/despacho.h"
#include "app/dispatch/work.h"
#include "app/startup/startup.h"

namespace app {

struct CommandModeParts {
  Despacho& despacho;
  Trabajos& trabajos;
  Dialogs& dialogs;
  std::ostream& errors;
  std::function<void(int ms)> sleep;  // between copy ticks
};

// Runs `plan.command` (a mode other than kNormal) on `plan`'s fields and
// conversion list. Answers the exit status: 0, or 1 after any error or a
// file that could not be copied.
int RunCommandMode(const CreationPlan& plan, const CommandModeParts& parts);

}  // namespace app
