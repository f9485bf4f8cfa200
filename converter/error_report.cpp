/*
 * Reports a run's final error once, either in a window or on the stream.
 */
#include "converter/error_report.h"

#include "converter/banner.h"
#include "platform/console.h"
#include "platform/message_box.h"

namespace converter {

void ReportError(const std::string& message, ConverterSettings& settings, std::ostream& out) {
  platform::SetConsoleTitle(std::string(kErrorTitle));
  // Falls through to the console when the setting is off or the window call returns false.
  if (settings.message_windows && platform::ShowErrorWindow(std::string(kErrorTitle), message)) {
    return;
  }
  PrintBanner(settings, out);
  out << "* ERRORE: " << message << "\r\n";
  out.flush();
}

}  // namespace converter
