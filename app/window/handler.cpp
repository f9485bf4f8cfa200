/*
 * Turns an exception from a window action into one error box and a false result, so the failure
 * stops at the handler.
 */
#include "app/window/handler.h"

#include <exception>
#include <string>

#include "app/core/orbaline_error.h"

namespace app {

bool RunHandler(Dialogs& dialogs, const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const OrbalineError& error) {
    dialogs.ShowError(error.what());
  } catch (const std::exception& error) {
    dialogs.ShowError(std::string("Error: ") + error.what());
  }
  return false;
}

}  // namespace app
