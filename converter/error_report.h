// Reporting the error that ended a run, once.
#pragma once

#include <ostream>
#include <string>

#include "converter/settings.h"

namespace converter {

inline constexpr std::string_view kErrorTitle = "Vorandel - Errore";

// Sets the console title to "Vorandel - Errore"; then, with the message-box
// setting and a window available, shows the message in an error window;
// otherwise prints the banner (if not printed yet) and "* ERRORE: " + message.
void ReportError(const std::string& message, ConverterSettings& settings, std::ostream& out);

}  // namespace converter
